// The host settings file "mivett.ini", section "JavaVM:Options".
#pragma once
#include <string>

namespace dialog {

// Full path of the settings file, asked anew of pathfix at each use; empty
// when the suite's root is unknown.
std::string settingsFile();

// The key's value read with a buffer of `capacity` bytes, so at most
// capacity - 1 characters; empty when the key or the file is missing.
std::string readSetting(const char *key, size_t capacity);
// Writes the key; a failed write is ignored.
void writeSetting(const char *key, const std::string &value);
void writeSetting(const char *key, int value);

// The leading decimal digits of a text as an integer, 0 when there are none
// (the conversion of atoi).
int settingNumber(const std::string &text);

}  // namespace dialog
