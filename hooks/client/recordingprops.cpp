/*
 * Reads the two values a recording's properties file gives the hooks client: the log server
 * address from a private-profile key, and the secret from jrecord.key in the same folder. Both
 * first turn the given path into a full one, so a relative path is taken from the current folder
 * and not looked up by the profile functions in the Windows folder.
 */
#include "hooks/client/recordingprops.h"

#include <windows.h>

#include <fstream>
#include <vector>

namespace hookclient {
namespace {

std::string fullPath(const std::string &path) {
    // With a zero-sized buffer the call gives the size needed, terminating null included; the
    // second call gives the length without it, so got < need means the whole path fit. On any
    // failure the path is used as given.
    DWORD need = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (need == 0) return path;
    std::vector<char> buffer(need);
    DWORD got = GetFullPathNameA(path.c_str(), need, buffer.data(), nullptr);
    return got > 0 && got < need ? std::string(buffer.data(), got) : path;
}

}  // namespace

std::string logServerAddressFromIni(const std::string &path) {
    std::string file = fullPath(path);
    // The value is cut when it does not fit; grow the buffer until it does.
    for (DWORD size = 256;; size *= 2) {
        std::vector<char> buffer(size);
        DWORD got = GetPrivateProfileStringA("RecordingTabProps", "LogServer", "", buffer.data(), size,
                                             file.c_str());
        // When the value does not fit, the call returns size - 1: a 300-character value gives 255
        // with 256 bytes, so the loop retries with 512 and gets 300.
        if (got < size - 1) return std::string(buffer.data(), got);
    }
}

std::string recordingSecretBeside(const std::string &path) {
    std::string file = fullPath(path);
    size_t slash = file.find_last_of("\\/");
    // A path with no folder part looks for jrecord.key in the current folder.
    std::ifstream key(file.substr(0, slash == std::string::npos ? 0 : slash + 1) + "jrecord.key", std::ios::binary);
    std::string line;
    // A missing or empty key file, or a line of blanks only, gives "", which the caller takes as
    // no secret.
    if (!key || !std::getline(key, line)) return std::string();
    const char *blanks = " \t\r\n";
    size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

}  // namespace hookclient
