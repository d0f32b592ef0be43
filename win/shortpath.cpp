#include "win/shortpath.h"

#include <windows.h>

std::string short_path(const std::string &path) {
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

std::string short_path_or_long(const std::string &path) {
    std::string s = short_path(path);
    return s.empty() ? path : s;
}
