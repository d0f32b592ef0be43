// The process environment.
#pragma once
#include <string>

namespace win {

// Value of an environment variable of this process, of any length; "" when
// it is not set. `found` (when given) tells whether it is set at all: a
// variable set to the empty text counts as found.
std::string environmentVariable(const char *name, bool *found = nullptr);

// Puts "NAME=value" into the environment through the run-time library, so
// that its own view and the process's agree; "NAME=" removes the variable.
void putEnvironment(const std::string &assignment);

}  // namespace win
