// Entries of the recording log (the LOG section), and the suite's texts for
// error codes as the log and the messages show them.
#pragma once
#include <windows.h>

#include <string>

// Writes `text` to the LOG section as it is (no line end added).
void logText(const std::string &text);
// The same after the stop has closed the log: the log file is opened for
// the entry and closed again.
void appendToLog(const std::string &text);
// The same, only when the log is on.
void logTextIfOn(const std::string &text);
// The text the suite's library gives for an error code.
std::string systemErrorText(DWORD code);
