// The program-files folders in which browsers are usually installed.
#pragma once
#include <string>
#include <vector>

namespace brolist {

// The folders named by ProgramFiles, ProgramFiles(x86) and ProgramW6432,
// in that order, each once (compared without regard to case), without a
// final backslash.
std::vector<std::string> programFilesFolders();

}  // namespace brolist
