/*
 * Undoes a test's registry changes in reverse order. setRaw and setString save the value's old
 * state through remember, create the missing key levels through createKey and then write. hide
 * saves the value the same way, notes the levels missing now and deletes the value. Only the first
 * remember of a root, key and name is kept, so the destructor restores the state from before the
 * test's first change.
 */
#include "tests/support/regsandbox.h"

#include <gtest/gtest.h>

namespace {

// The roots must be the same handle; key names compare ignoring case, as the registry does.
bool sameKey(HKEY r1, const std::string &k1, HKEY r2, const std::string &k2) {
    return r1 == r2 && lstrcmpiA(k1.c_str(), k2.c_str()) == 0;
}

// True only for a proper descendant: A\B\C is under a\b, but A\BC and A\B itself are not.
bool under(const std::string &key, const std::string &parent) {
    return key.size() > parent.size() && key[parent.size()] == '\\' &&
           lstrcmpiA(key.substr(0, parent.size()).c_str(), parent.c_str()) == 0;
}

}  // namespace

void RegistrySandbox::createKey(HKEY root, const std::string &key) {
    // Each missing level is created and remembered, the outermost first.
    size_t pos = 0;
    while (pos != std::string::npos) {
        // For A\B\C the levels are A, then A\B, then the whole key, when find returns npos and
        // ends the loop.
        pos = key.find('\\', pos + 1);
        std::string level = key.substr(0, pos);
        HKEY k = nullptr;
        DWORD disposition = 0;
        LONG rc = RegCreateKeyExA(root, level.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &k, &disposition);
        ASSERT_EQ(ERROR_SUCCESS, rc) << level;
        RegCloseKey(k);
        // Only keys this call made are recorded, so keys that existed before are never deleted.
        if (disposition == REG_CREATED_NEW_KEY) created_.push_back({root, level});
    }
}

void RegistrySandbox::remember(HKEY root, const std::string &key, const std::string &name) {
    for (const Saved &s : saved_) {
        if (sameKey(s.root, s.key, root, key) && lstrcmpiA(s.name.c_str(), name.c_str()) == 0) return;
    }
    Saved s{root, key, name, false, 0, {}};
    HKEY k = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &k) == ERROR_SUCCESS) {
        DWORD size = 0;
        // The first query only learns the type and size; a zero-size value then reads into no
        // buffer.
        if (RegQueryValueExA(k, name.c_str(), nullptr, &s.type, nullptr, &size) == ERROR_SUCCESS) {
            s.bytes.resize(size);
            if (RegQueryValueExA(k, name.c_str(), nullptr, &s.type,
                                 reinterpret_cast<BYTE *>(size ? &s.bytes[0] : nullptr), &size) == ERROR_SUCCESS) {
                s.bytes.resize(size);
                // existed is set only when both queries succeed; otherwise the destructor deletes
                // the value.
                s.existed = true;
            }
        }
        RegCloseKey(k);
    }
    saved_.push_back(s);
}

void RegistrySandbox::setRaw(HKEY root, const std::string &key, const std::string &name, DWORD type,
                             const std::string &bytes) {
    remember(root, key, name);
    createKey(root, key);
    HKEY k = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(root, key.c_str(), 0, KEY_SET_VALUE, &k)) << key;
    LONG rc = RegSetValueExA(k, name.c_str(), 0, type, reinterpret_cast<const BYTE *>(bytes.data()),
                             static_cast<DWORD>(bytes.size()));
    RegCloseKey(k);
    ASSERT_EQ(ERROR_SUCCESS, rc) << key << " " << name;
}

void RegistrySandbox::setString(HKEY root, const std::string &key, const std::string &name,
                                const std::string &value) {
    // The terminating NUL is stored with the text, so "ab" is written as 3 bytes.
    setRaw(root, key, name, REG_SZ, std::string(value.c_str(), value.size() + 1));
}

void RegistrySandbox::hide(HKEY root, const std::string &key, const std::string &name) {
    remember(root, key, name);
    // Levels of the key that are missing now go at the end, should the code
    // under test create them.
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = key.find('\\', pos + 1);
        std::string level = key.substr(0, pos);
        HKEY open = nullptr;
        if (RegOpenKeyExA(root, level.c_str(), 0, KEY_READ, &open) == ERROR_SUCCESS) {
            RegCloseKey(open);
        } else {
            created_.push_back({root, level});
        }
    }
    HKEY k = nullptr;
    // When the key is missing there is no value to delete.
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS) return;
    RegDeleteValueA(k, name.c_str());
    RegCloseKey(k);
}

RegistrySandbox::~RegistrySandbox() {
    // Values first (in reverse), where their key outlives the test.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        bool keyGoes = false;
        for (const Created &c : created_) {
            // A value whose key, or a parent of that key, is deleted below needs no restoring.
            if (sameKey(c.root, c.key, it->root, it->key) || (c.root == it->root && under(it->key, c.key))) {
                keyGoes = true;
            }
        }
        if (keyGoes) continue;
        HKEY k = nullptr;
        if (RegOpenKeyExA(it->root, it->key.c_str(), 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS) continue;
        if (it->existed) {
            RegSetValueExA(k, it->name.c_str(), 0, it->type, reinterpret_cast<const BYTE *>(it->bytes.data()),
                           static_cast<DWORD>(it->bytes.size()));
        } else {
            RegDeleteValueA(k, it->name.c_str());
        }
        RegCloseKey(k);
    }
    // Then the created keys, the innermost first, with whatever is in them.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        // Return codes are ignored, so a level that never appeared or is already gone does no
        // harm.
        RegDeleteTreeA(it->root, it->key.c_str());
        RegDeleteKeyA(it->root, it->key.c_str());
    }
}
