// Runs a program of the Unix side from a Windows process under Wine and waits
// for its end.
//
// Wine starts a Unix program by CreateProcess when it is named by its full
// Windows path (Z:\bin\sh), with the caller's standard input and output as
// its own, but hands back no process handle: there is nothing to wait for
// and no exit code. So the program runs under a small /bin/sh wrapper that
// writes its process id, the program's standard error and its exit status
// into files of a private temporary folder; the launcher waits for the
// status file, and gives up when the wrapper's /proc entry is gone without
// one.
#pragma once
#include <string>
#include <vector>

namespace sedlaunch {

// Runs `program` (looked up on the Unix PATH) with the arguments, which are
// already Unix texts. Its standard error is copied to ours once it ended.
// Yields its exit status, or -1 when it could not be run or vanished
// without one.
int runUnixProgram(const std::wstring &program, const std::vector<std::wstring> &args);

}  // namespace sedlaunch
