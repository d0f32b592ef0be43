// The host settings file (mivett.ini) and its section "JavaVM:Options".
#pragma once
#include <string>

// Full path of the host settings file, as the path-resolution library gives
// it; empty when it gives none.
std::string hostSettingsPath();

// Whole value of `key` in the section "JavaVM:Options" of the host settings
// file; `def` when the key or the file is missing.
std::string readHostSetting(const char *key, const char *def);
