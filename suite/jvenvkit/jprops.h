// Reading the suite's property files.
#pragma once
#include <string>

namespace jvenvkit {

// Whole value of `key` of `section` of <root>dat\<file>; `def` (null: empty)
// when the root, the file, the section or the key is missing.
std::string jpropsText(const char *file, const char *section, const char *key, const char *def);

}  // namespace jvenvkit
