// Entries of the recording log (the LOG section) and the system's texts for
// error codes, as the launch and the Java Plug-in configuration write them.
#pragma once
#include <windows.h>

#include <string>

// Writes `text` to the LOG section as it is (no line end added).
void logText(const std::string &text);
// The same, only when the log is on.
void logTextIfOn(const std::string &text);
// The system's text for an error code.
std::string systemErrorText(DWORD code);
// "dir\name", with no second backslash when `dir` ends in one.
std::string joinPath(const std::string &dir, const std::string &name);
// Whether something (file or folder) exists at `path`.
bool pathExists(const std::string &path);
bool isFolder(const std::string &path);
