// Short (8.3) forms of paths, for options and variables that must hold no
// blank.
#pragma once
#include <string>

namespace win {

// The short form of an existing path; empty when the platform gives none.
std::string shortPath(const std::string &path);

// The short form, or the path itself when there is none.
std::string shortPathOrLong(const std::string &path);

}  // namespace win
