/*
 * Notes which level of a registry key a write is about to create, and later deletes those levels,
 * innermost first, for as long as they are empty.
 */
#include "javaplugin/regtrace.h"

#include "win/registry.h"

namespace {

bool exists(HKEY root, const std::string &key) {
    win::RegKey k;
    return k.open(root, key.c_str(), KEY_READ);
}

bool isEmpty(HKEY root, const std::string &key) {
    win::RegKey k;
    if (!k.open(root, key.c_str(), KEY_READ)) return false;
    // Both counts start at 1, so a failed query never makes a key look empty.
    DWORD subkeys = 1, values = 1;
    LONG rc = RegQueryInfoKeyA(k.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr);
    return rc == ERROR_SUCCESS && subkeys == 0 && values == 0;
}

}  // namespace

std::string firstMissingLevel(HKEY root, const std::string &key) {
    size_t pos = 0;
    for (;;) {
        // Each step widens the prefix by one level: for "A\B\C" the checks are "A", "A\B", then
        // "A\B\C".
        pos = key.find('\\', pos + 1);
        std::string level = key.substr(0, pos);
        if (!exists(root, level)) return level;
        if (pos == std::string::npos) return {};
    }
}

void removeCreatedLevels(HKEY root, const std::string &key, const std::string &firstMissing) {
    // firstMissing has to be a prefix of key; otherwise nothing is deleted.
    if (firstMissing.empty() || key.compare(0, firstMissing.size(), firstMissing) != 0) return;
    std::string level = key;
    while (level.size() >= firstMissing.size()) {
        if (!isEmpty(root, level) || RegDeleteKeyA(root, level.c_str()) != ERROR_SUCCESS) return;
        size_t cut = level.find_last_of('\\');
        if (cut == std::string::npos) return;
        level.resize(cut);
    }
}
