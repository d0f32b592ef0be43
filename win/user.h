// The user this process runs as.
#pragma once
#include <string>

namespace win {

// The logon name, of any length; "" when the system gives none.
std::string userName();

}  // namespace win
