/*
 * Creates and deletes the registry keys that make the DLL an in-process COM server and a Browser
 * Helper Object, with both key paths built from the companion header's CLSID text.
 * writeRegistration stops at the first value that fails and leaves any keys written before it.
 */
#include "suite/brshim/registration.h"

#include <cstring>
#include <string>

#include "companion/brshim.h"

namespace brshim {
namespace {

const std::string kClassKey = std::string("CLSID\\") + BRSHIM_CLSID_TEXT;
const std::string kBhoKey = std::string(BRSHIM_BHO_KEY) + "\\" + BRSHIM_CLSID_TEXT;

bool setString(HKEY root, const std::string &key, const char *name, const char *value) {
    HKEY h = nullptr;
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The size counts the terminating null that REG_SZ data carries.
    LONG rc = RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value),
                             static_cast<DWORD>(std::strlen(value) + 1));
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

bool removeTree(HKEY root, const std::string &key) {
    LONG rc = RegDeleteTreeA(root, key.c_str());
    // A key that is already gone counts as removed, so removal can be repeated.
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

}  // namespace

bool writeRegistration(const char *dllPath) {
    return setString(HKEY_CLASSES_ROOT, kClassKey, nullptr, BRSHIM_DESCRIPTION) &&
           setString(HKEY_CLASSES_ROOT, kClassKey + "\\InprocServer32", nullptr, dllPath) &&
           setString(HKEY_CLASSES_ROOT, kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment") &&
           setString(HKEY_LOCAL_MACHINE, kBhoKey, nullptr, BRSHIM_DESCRIPTION);
}

bool removeRegistration() {
    // Both trees are removed before the results are combined, so a failure on the first does not
    // skip the second.
    bool bho = removeTree(HKEY_LOCAL_MACHINE, kBhoKey);
    bool cls = removeTree(HKEY_CLASSES_ROOT, kClassKey);
    return bho && cls;
}

}  // namespace brshim
