// The product's display name and the sibling product.
#include <cstring>
#include <string>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/jprops.h"

// Returns non-zero when the whole name fits buf; a name that does not fit
// is cut and terminated, and 0 is returned.
int getProductName(char *buf, int size) {
    if (!buf || size <= 0) return 0;
    std::string name = jvenvkit::jpropsText("jprops.ini", "Product", "ProductName", "");
    if (name.empty()) name = "Quarrow Mivett";
    bool fits = name.size() < static_cast<size_t>(size);
    size_t len = fits ? name.size() : static_cast<size_t>(size) - 1;
    std::memcpy(buf, name.data(), len);
    buf[len] = '\0';
    return fits ? 1 : 0;
}

int isFennickInstalled(void) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quarrow\\Fennick", 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return 0;
    }
    RegCloseKey(key);
    return 1;
}
