// Runs a console program and takes what it prints.
#pragma once
#include <string>

namespace jvenvkit {

// Runs `exe` with the command line `commandLine` (no console window, input
// from NUL) and collects its standard output and error, interleaved as
// written, until it ends. A program still running after `timeoutMs` is
// ended. False when it cannot be started or had to be ended.
bool captureOutput(const std::string &exe, const std::string &commandLine, unsigned timeoutMs,
                   std::string &output);

}  // namespace jvenvkit
