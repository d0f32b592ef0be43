// Whole files read by the host's watchers.
#pragma once
#include <string>

namespace host {

// The bytes of the file; "" when it cannot be read.
std::string readAll(const std::string &path);

}  // namespace host
