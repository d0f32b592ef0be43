#include "hooks/client/recordingprops.h"

#include <windows.h>

#include <vector>

namespace hookclient {
namespace {

std::string fullPath(const std::string &path) {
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
        if (got < size - 1) return std::string(buffer.data(), got);
    }
}

}  // namespace hookclient
