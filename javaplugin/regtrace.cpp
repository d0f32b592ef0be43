#include "javaplugin/regtrace.h"

namespace {

bool exists(HKEY root, const std::string &key) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

bool isEmpty(HKEY root, const std::string &key) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    DWORD subkeys = 1, values = 1;
    LONG rc = RegQueryInfoKeyA(k, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr);
    RegCloseKey(k);
    return rc == ERROR_SUCCESS && subkeys == 0 && values == 0;
}

}  // namespace

std::string first_missing_level(HKEY root, const std::string &key) {
    size_t pos = 0;
    for (;;) {
        pos = key.find('\\', pos + 1);
        std::string level = key.substr(0, pos);
        if (!exists(root, level)) return level;
        if (pos == std::string::npos) return {};
    }
}

void remove_created_levels(HKEY root, const std::string &key, const std::string &firstMissing) {
    if (firstMissing.empty() || key.compare(0, firstMissing.size(), firstMissing) != 0) return;
    std::string level = key;
    while (level.size() >= firstMissing.size()) {
        if (!isEmpty(root, level) || RegDeleteKeyA(root, level.c_str()) != ERROR_SUCCESS) return;
        size_t cut = level.find_last_of('\\');
        if (cut == std::string::npos) return;
        level.resize(cut);
    }
}
