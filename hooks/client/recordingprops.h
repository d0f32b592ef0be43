// The log server address that the recording properties file gives the hooks.
#pragma once
#include <string>

namespace hookclient {

// Value of the key "LogServer" in the section "RecordingTabProps" of the
// private-profile file `path` (a relative path is taken from the current
// folder); "" when the file or the key is missing.
std::string logServerAddressFromIni(const std::string &path);

// The recording's secret: the first line, trimmed, of jrecord.key in the
// folder of the properties file `path`; "" when there is no such file.
std::string recordingSecretBeside(const std::string &path);

}  // namespace hookclient
