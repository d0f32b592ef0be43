/*
 * Reads and writes the keys of one section of the host settings file through the Windows
 * private-profile functions, asking for the file's path at every call. An empty path makes reads
 * return empty strings and writes do nothing.
 */
#include "dialog/settings.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "settings/hostsettings.h"

namespace dialog {
namespace {

const char kSection[] = "JavaVM:Options";

}  // namespace

std::string settingsFile() { return hostSettingsPath(); }

std::string readSetting(const char *key, size_t capacity) {
    std::string file = settingsFile();
    // Without a file name the profile functions would fall back on win.ini.
    if (file.empty() || capacity == 0) return {};
    std::vector<char> buffer(capacity, '\0');
    GetPrivateProfileStringA(kSection, key, "", buffer.data(), static_cast<DWORD>(capacity), file.c_str());
    // Forces a terminator in the last byte, so the result never exceeds capacity - 1 characters.
    buffer[capacity - 1] = '\0';
    return buffer.data();
}

void writeSetting(const char *key, const std::string &value) {
    std::string file = settingsFile();
    if (file.empty()) return;
    WritePrivateProfileStringA(kSection, key, value.c_str(), file.c_str());
}

void writeSetting(const char *key, int value) { writeSetting(key, std::to_string(value)); }

// Leading blanks and a sign are accepted: "12abc" gives 12, " -3" gives -3 and "x" gives 0.
int settingNumber(const std::string &text) { return std::atoi(text.c_str()); }

}  // namespace dialog
