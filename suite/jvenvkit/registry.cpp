// The registry functions: values and subkey lists of a key.
#include <cstring>
#include <string>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/owned.h"
#include "suite/jvenvkit/regkey.h"

namespace jvenvkit {

// Opens the key for querying only and asks for type and size before reading. The read buffer is
// one byte larger than reported, so data stored without a terminator still ends in a zero.
bool regString(HKEY root, const char *path, const char *name, std::string &value) {
    RegKey key;
    if (!key.open(root, path, KEY_QUERY_VALUE)) return false;
    // The value may change between the size query and the read: ask again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
            return false;
        }
        // Types are checked before reading, so a DWORD or binary value gives false rather than raw
        // bytes.
        if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
        std::string data(size + 1, '\0');
        DWORD got = size + 1;
        LONG rc = RegQueryValueExA(key.get(), name, nullptr, &type,
                                   reinterpret_cast<BYTE *>(&data[0]), &got);
        // The value grew after the size query, so its size is asked again; after eight such tries
        // the function returns false.
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
        // got counts the bytes written, including any terminator, and is clamped to the buffer
        // length.
        data.resize(got < data.size() ? got : data.size());
        size_t end = data.find('\0');  // stored data need not end in one
        if (end != std::string::npos) data.resize(end);
        value = data;
        return true;
    }
    return false;
}

// Lists the subkeys by index from 0 until ERROR_NO_MORE_ITEMS. For example, subkeys "1.4" and
// "1.5" give "1.4;1.5".
bool regSubkeys(HKEY root, const char *path, std::string &names) {
    RegKey key;
    if (!key.open(root, path, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE)) return false;
    std::string list;
    std::string name(256, '\0');
    for (DWORD index = 0;; ++index) {
        DWORD len = static_cast<DWORD>(name.size());
        LONG rc = RegEnumKeyExA(key.get(), index, &name[0], &len, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        // A name too long for the buffer doubles the buffer and retries the same index, because
        // the --index undoes the loop's ++index. Doubling stops at 65536; after that,
        // ERROR_MORE_DATA falls through and the function returns false.
        if (rc == ERROR_MORE_DATA && name.size() < 65536) {
            name.assign(name.size() * 2, '\0');
            --index;
            continue;
        }
        if (rc != ERROR_SUCCESS) return false;
        if (!list.empty()) list += ';';
        // After success, len is the name's length without its terminator.
        list.append(name.data(), len);
    }
    // names is assigned only on success, so a failure leaves the caller's string unchanged.
    names = list;
    return true;
}

}  // namespace jvenvkit

namespace {

// Copies text with its terminator into buffer when it fits there whole.
int copyWhole(const std::string &text, char *buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Copies all or nothing: size 5 holds at most 4 characters, and anything longer empties the
    // buffer and returns 0.
    if (text.size() >= static_cast<size_t>(size)) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 1;
}

}  // namespace

// Returns 1 only when the whole value fits; on any failure the buffer holds an empty string.
int get_reg_value(HKEY root, const char *key, const char *valueName, char *buffer, int size) {
    std::string value;
    if (!jvenvkit::regString(root, key, valueName, value)) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return copyWhole(value, buffer, size);
}

// Returns null when the value is missing or not a string, or when memory runs out; the caller
// frees the result.
char *get_reg_text(HKEY root, const char *key, const char *valueName) {
    std::string value;
    return jvenvkit::regString(root, key, valueName, value) ? jvenvkit::ownedCopy(value) : nullptr;
}

int set_reg_value(HKEY root, const char *key, const char *valueName, const char *value, int length) {
    if (!value) return 0;
    size_t len = std::strlen(value);
    // A negative length stores the whole string, and a shorter length cuts it: "abcdef" with
    // length 3 stores "abc".
    if (length >= 0 && static_cast<size_t>(length) < len) len = static_cast<size_t>(length);
    std::string data(value, len);
    jvenvkit::RegKey k;
    if (!k.create(root, key, KEY_SET_VALUE)) return 0;
    // The size includes the terminator, so it is stored with the REG_SZ value.
    return RegSetValueExA(k.get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE *>(data.c_str()),
                          static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
}

int delete_reg_value(HKEY root, const char *key, const char *valueName) {
    jvenvkit::RegKey k;
    if (!k.open(root, key, KEY_SET_VALUE)) return 0;
    return RegDeleteValueA(k.get(), valueName) == ERROR_SUCCESS;
}

// Follows the same all-or-nothing contract as get_reg_value, applied to the ";"-joined subkey
// names.
int get_reg_subkeys(HKEY root, const char *key, char *buffer, int size) {
    std::string names;
    if (!jvenvkit::regSubkeys(root, key, names)) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return copyWhole(names, buffer, size);
}

char *get_reg_subkey_text(HKEY root, const char *key) {
    std::string names;
    return jvenvkit::regSubkeys(root, key, names) ? jvenvkit::ownedCopy(names) : nullptr;
}
