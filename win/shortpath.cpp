#include "win/shortpath.h"

#include <windows.h>

namespace win {

std::string shortPath(const std::string &path) {
    std::string buffer(path.size() + 1, '\0');  // a short form is not longer, but ask again if it is
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD n = GetShortPathNameA(path.c_str(), &buffer[0], static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.assign(n, '\0');
    }
    return {};
}

std::string shortPathOrLong(const std::string &path) {
    std::string s = shortPath(path);
    return s.empty() ? path : s;
}

}  // namespace win
