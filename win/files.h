// Paths and what lies at them.
#pragma once
#include <string>

namespace win {

// "dir\\name", with no second backslash when `dir` ends in one.
std::string joinPath(const std::string &dir, const std::string &name);
// Whether something (file or folder) exists at `path`.
bool pathExists(const std::string &path);
bool isFolder(const std::string &path);
// Whether a file (not a folder) exists at `path`.
bool isFile(const std::string &path);

}  // namespace win
