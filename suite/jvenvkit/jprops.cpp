// Values of the suite's property files (<root>dat\<file>).
#include "suite/jvenvkit/jprops.h"

#include <cstring>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/root.h"

namespace jvenvkit {

std::string jpropsText(const char *file, const char *section, const char *key, const char *def) {
    std::string fallback = def ? def : "";
    std::string root = qwRoot();
    if (root.empty() || !file || !*file || !section || !key) return fallback;
    std::string path = root + "dat\\" + file;
    // The profile reader cuts at its buffer without saying so: a result that
    // fills the buffer may be cut, so read again with more room.
    std::string value(256, '\0');
    for (;;) {
        DWORD n = GetPrivateProfileStringA(section, key, fallback.c_str(), &value[0],
                                           static_cast<DWORD>(value.size()), path.c_str());
        if (n + 1 < value.size() || value.size() >= (1u << 20)) {
            value.resize(n < value.size() ? n : 0);
            return value;
        }
        value.assign(value.size() * 4, '\0');
    }
}

}  // namespace jvenvkit

int getJpropsValue(const char *file, const char *section, const char *key, const char *def,
                   char *buf, int size) {
    if (!buf || size <= 0) return 0;
    std::string value = jvenvkit::jpropsText(file, section, key, def);
    size_t len = value.size() < static_cast<size_t>(size) ? value.size() : static_cast<size_t>(size) - 1;
    std::memcpy(buf, value.data(), len);
    buf[len] = '\0';
    return static_cast<int>(len);
}
