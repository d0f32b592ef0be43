// Expansion of environment references in a text.
#pragma once
#include <string>

namespace jvenvkit {

// Every "%NAME%" whose NAME is a variable of the process environment
// (looked up without regard to case) is replaced by its value, in one pass
// from left to right: a value is not expanded again. A "%" that opens no
// such reference stays as it is, and its closing "%" may open the next one,
// so texts like "100%" or URLs with "%20" pass unchanged.
std::string expandReferences(const std::string &text);

}  // namespace jvenvkit
