// Values of the suite's property files (<root>dat\<file>).
#include "suite/jvenvkit/jprops.h"

#include <cstring>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/root.h"
#include "win/profile.h"

namespace jvenvkit {

// Every check comes before the path is built. With no root, a null or empty file name, or a null
// section or key, no file is read and the default (empty for null) is returned at once.
std::string jpropsText(const char *file, const char *section, const char *key, const char *def) {
    std::string fallback = def ? def : "";
    std::string root = qwRoot();
    if (root.empty() || !file || !*file || !section || !key) return fallback;
    // The root always ends in a backslash, so no separator is added. For example, root "C:\Q\" and
    // file "a.ini" give "C:\Q\dat\a.ini".
    std::string path = root + "dat\\" + file;
    return win::profileString(path, section, key, def);
}

}  // namespace jvenvkit

int getJpropsValue(const char *file, const char *section, const char *key, const char *def,
                   char *buf, int size) {
    if (!buf || size <= 0) return 0;
    std::string value = jvenvkit::jpropsText(file, section, key, def);
    // Keeps at most size-1 characters so the terminator fits. For example, "abcdef" with size 4
    // copies "abc" and returns 3; a value of exactly size characters is cut as well.
    size_t len = value.size() < static_cast<size_t>(size) ? value.size() : static_cast<size_t>(size) - 1;
    std::memcpy(buf, value.data(), len);
    buf[len] = '\0';
    return static_cast<int>(len);
}
