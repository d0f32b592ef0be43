// The recording properties file jrecord.ini: the hooks in the recorded VM
// read from it where the log server, the script and the suite are. It lies
// in the support classes directory, section "RecordingTabProps".
#pragma once
#include <string>

// Each backslash doubled, every other character kept.
std::string doubleBackslashes(const std::string &text);

// Path of the file in the support classes directory; empty when none is set.
std::string recordingPropertiesPath();

// Writes the keys UserDirectory, Protocol, AppletURL (when the recording has
// an applet URL), ApplicationType (when applicationTypeName is not null),
// LogServer and HookIdleTimeout (when the log server gave an address: the
// seconds after which it closes an idle connection, 0 for never),
// LocalVendorClasses and QuarrowPath, in this order, after removing what an earlier recording left
// in the section. Yields -1 when there is no support classes directory or
// rootDir is null (nothing written), 0 when the first key cannot be written
// (reported in a box and, when logging, in the log), else 1.
int writeRecordingPropertiesFile(const char *applicationTypeName, const char *localVendorClasses,
                                 const char *recordedProtocol, const char *rootDir);

// Writes jrecord.key beside the file: one line, the log server's secret of
// this recording, in a file that only the current user may read. 1 written,
// 0 not written (a line in the log), -1 no support classes directory or no
// secret.
int writeRecordingKeyFile();

// Deletes the file and jrecord.key beside it; always 0.
int deleteRecordingPropertiesFile();
