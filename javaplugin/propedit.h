// The edit of one key line of a Java Plug-in property file, with a backup.
#pragma once
#include <string>

// Moves the line of `key` (the text up to and including "=") to the end of
// dir + name with `value`: the text from the key's first occurrence to the
// next LF (included) is dropped, and CR LF, the key and the value are
// appended. The file is first copied to dir + "bk_" + name, which stays
// until the restoration; every failure is logged and puts the backup back,
// so the file keeps its bytes.
void editPropertyFile(const std::string &key, const std::string &dir, const std::string &name,
                        const std::string &value);

// The text that the edit writes for `old` (exposed for tests).
std::string composePropertyText(const std::string &old, const std::string &key, const std::string &value);
