/*
 * Turns registry keys and folders into texts, so a test can compare whole states with one string
 * comparison. Registry values become path|name|type|hex lines and files become name|hex lines.
 * Both are sorted by name, and children are visited recursively in sorted order, so two equal
 * states give equal text whatever order Windows lists them in. A missing root gives a marker text
 * rather than an empty one, so absence differs from emptiness.
 */
#include "tests/javaplugin/snapshot.h"

#include <algorithm>
#include <vector>

#include "tests/support/testsupport.h"

namespace {

// Two lowercase hex digits per byte, high nibble first: byte 0x3A gives "3a".
std::string hex(const std::string &bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

void dumpKey(HKEY k, const std::string &path, std::string &out) {
    std::vector<std::string> values, subkeys;
    for (DWORD i = 0;; ++i) {
        char name[16384];
        DWORD nameLen = sizeof name, type = 0, size = 0;
        // The first call has no data buffer and only asks for the name, type and data size. The
        // loop ends at the first failure, normally when the index runs past the last value.
        if (RegEnumValueA(k, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::string data(size, '\0');
        // The first call overwrote nameLen with the name's length, so it is reset to the buffer
        // size before the second call.
        nameLen = sizeof name;
        RegEnumValueA(k, i, name, &nameLen, nullptr, &type, reinterpret_cast<BYTE *>(size ? &data[0] : nullptr),
                      &size);
        values.push_back(path + "|" + std::string(name, nameLen) + "|" + std::to_string(type) + "|" + hex(data));
    }
    for (DWORD i = 0;; ++i) {
        char name[1024];
        DWORD nameLen = sizeof name;
        if (RegEnumKeyExA(k, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        subkeys.push_back(std::string(name, nameLen));
    }
    // Sorting makes the text independent of the order in which values and subkeys are enumerated.
    std::sort(values.begin(), values.end());
    std::sort(subkeys.begin(), subkeys.end());
    out += path + "\n";
    for (const std::string &v : values) out += v + "\n";
    for (const std::string &s : subkeys) {
        HKEY sub = nullptr;
        // A subkey that cannot be opened for reading is left out rather than ending the dump.
        if (RegOpenKeyExA(k, s.c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
        dumpKey(sub, path + "\\" + s, out);
        RegCloseKey(sub);
    }
}

}  // namespace

std::string registryTree(HKEY root, const std::string &key) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return "(no key)";
    std::string out;
    dumpKey(k, key, out);
    RegCloseKey(k);
    return out;
}

// dir must end in a backslash, since the * pattern and each entry name are appended to it
// directly.
std::string folderTree(const std::string &dir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return "(no folder)";
    std::vector<std::string> names;
    do {
        std::string n = fd.cFileName;
        if (n != "." && n != "..") names.push_back(n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string &n : names) {
        std::string path = dir + n;
        if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
            // A folder gets a line with a trailing backslash, followed by its own entries.
            out += n + "\\\n" + folderTree(path + "\\");
        } else {
            out += n + "|" + hex(testsupport::readFile(path)) + "\n";
        }
    }
    return out;
}
