// Paths longer than the platform's classic limit of 260 characters.
#pragma once
#include <string>

namespace win {

// The form of `path` that the file functions accept at any length: a full
// path with a drive ("C:\...") or a share ("\\server\share\...") longer than
// the classic limit gets the prefix "\\?\" ("\\?\UNC\" for a share), with
// "/" turned into "\"; any other path is given back unchanged.
std::string longPathForm(const std::string &path);

}  // namespace win
