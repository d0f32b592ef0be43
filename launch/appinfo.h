// The APPLICATION INFO block that opens the recording log of a session.
#pragma once

// Written to LOG by the start of a recording once the command line is built,
// when the log-server library is available and the log is on. Null or empty
// values are shown as "<Unspecified!>" (command line, working directory) or
// "<none>" (class path); the parameters come from the start-recording record.
void writeApplicationInfo(const char *commandLine, const char *workingDir, const char *classPath);
