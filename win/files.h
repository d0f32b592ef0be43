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
// The full path of `path` (GetFullPathName), or `path` itself when it has none.
std::string fullPath(const std::string &path);
// "Local\\<prefix>-<16 hex digits>": a kernel object's name for a folder,
// the same for every spelling of it (case, "/" or "\\", a final slash),
// of fixed length whatever the folder's (FNV-1a, 64 bits).
std::string folderObjectName(const std::string &prefix, const std::string &folder);

}  // namespace win
