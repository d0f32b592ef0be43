// Whole files read by the host's watchers.
#pragma once
#include <string>

namespace host {

// The bytes of the file; "" when it cannot be read.
std::string readAll(const std::string &path);
// The bytes from `offset` on; "" when there are none or the file cannot be
// read. `size` gets the file's size (0 when it cannot be read).
std::string readFrom(const std::string &path, long long offset, long long &size);

}  // namespace host
