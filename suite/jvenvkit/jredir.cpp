// getJREDirFromRegistry: the home folder of the registered Java runtime.
#include <string>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/owned.h"
#include "suite/jvenvkit/regkey.h"

// Reads CurrentVersion, then JavaHome under the subkey of that name (version "1.5" reads "...\Java
// Runtime Environment\1.5"). Returns null when either value is missing or empty; the caller frees
// the result.
char *getJREDirFromRegistry(void) {
    const std::string base = "SOFTWARE\\JavaSoft\\Java Runtime Environment";
    std::string version;
    if (!jvenvkit::regString(HKEY_LOCAL_MACHINE, base.c_str(), "CurrentVersion", version) ||
        version.empty()) {
        return nullptr;
    }
    std::string home;
    std::string key = base + "\\" + version;
    if (!jvenvkit::regString(HKEY_LOCAL_MACHINE, key.c_str(), "JavaHome", home) || home.empty()) {
        return nullptr;
    }
    return jvenvkit::ownedCopy(home);
}
