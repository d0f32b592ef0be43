// Registry keys.
#pragma once
#include <windows.h>

namespace win {

// An open registry key, closed when the object goes.
class RegKey {
public:
    RegKey() = default;
    ~RegKey() { if (key_) RegCloseKey(key_); }
    RegKey(const RegKey &) = delete;
    RegKey &operator=(const RegKey &) = delete;
    // A null path is passed as "", which opens a new handle to root itself; true only on
    // ERROR_SUCCESS.
    bool open(HKEY root, const char *path, REGSAM access) {
        return RegOpenKeyExA(root, path ? path : "", 0, access, &key_) == ERROR_SUCCESS;
    }
    // Opens the key or creates it when missing, with default security; no disposition is asked
    // for, so which of the two happened is not told.
    bool create(HKEY root, const char *path, REGSAM access) {
        return RegCreateKeyExA(root, path ? path : "", 0, nullptr, 0, access, nullptr, &key_,
                               nullptr) == ERROR_SUCCESS;
    }
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};

}  // namespace win
