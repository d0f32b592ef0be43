/*
 * Path helpers over the Win32 file API, and a hash that turns a folder into a kernel object name
 * of fixed length.
 */
#include "win/files.h"

#include <windows.h>

#include <vector>

namespace win {

std::string joinPath(const std::string &dir, const std::string &name) {
    // An empty dir gives the name alone; a final slash of either kind is kept as the separator.
    if (dir.empty() || dir.back() == '\\' || dir.back() == '/') return dir + name;
    return dir + "\\" + name;
}

bool pathExists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isFolder(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

std::string fullPath(const std::string &path) {
    std::vector<char> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buf.size()), buf.data(), nullptr);
        if (n == 0) return path;
        // A result below the buffer size excludes the terminator; otherwise n is the size needed
        // with it, and the loop tries again.
        if (n < buf.size()) return std::string(buf.data(), n);
        buf.resize(n + 1);
    }
}

std::string folderObjectName(const std::string &prefix, const std::string &folder) {
    std::string key = folder;
    for (char &c : key) {
        if (c == '/') c = '\\';
    }
    if (!key.empty()) CharLowerBuffA(&key[0], static_cast<DWORD>(key.size()));
    while (!key.empty() && key.back() == '\\') key.pop_back();
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    std::string name = "Local\\" + prefix + "-";
    // Sixteen hex digits, the most significant nibble first.
    for (int shift = 60; shift >= 0; shift -= 4) name += "0123456789abcdef"[(hash >> shift) & 0xf];
    return name;
}

}  // namespace win
