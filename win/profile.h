// Private-profile (.ini) files.
#pragma once
#include <string>

namespace win {

// Whole value of `key` of `section` in the profile file `path` (read again
// with more room while the value fills the buffer, up to 4 MB); `def` (null:
// "") when the key or the file is missing. An empty path gives `def`: the
// profile functions would otherwise read win.ini.
std::string profileString(const std::string &path, const char *section, const char *key, const char *def);

}  // namespace win
