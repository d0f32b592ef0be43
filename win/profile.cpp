#include "win/profile.h"

#include <windows.h>

namespace win {

std::string profileString(const std::string &path, const char *section, const char *key, const char *def) {
    std::string fallback = def ? def : "";
    if (path.empty()) return fallback;
    // The reader cuts at its buffer without saying so: a result that fills
    // the buffer may be cut, so read again with more room.
    std::string value(256, '\0');
    for (;;) {
        DWORD n = GetPrivateProfileStringA(section, key, fallback.c_str(), &value[0],
                                           static_cast<DWORD>(value.size()), path.c_str());
        if (n + 1 < value.size() || value.size() >= (1u << 22)) {
            value.resize(n < value.size() ? n : 0);
            return value;
        }
        value.assign(value.size() * 4, '\0');
    }
}

}  // namespace win
