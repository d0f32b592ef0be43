// Secrets and the files that hold them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace win {

// `bytes` bytes from the system's cryptographic random generator, as
// lower-case hexadecimal text; "" when the generator fails.
std::string randomHex(size_t bytes);

// The current user's SID as bytes; empty when the process token tells none.
std::vector<unsigned char> currentUserSid();

// Writes `text` to a new file at `path` (an old one is deleted first) whose
// access list grants the current user alone. False when the file cannot be
// written; where the file system keeps no access lists the file is written
// all the same.
bool writePrivateFile(const std::string &path, const std::string &text);

}  // namespace win
