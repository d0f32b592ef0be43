// checkRemoveClassesZip: a JDK 1.1 system archive off the class path.
#include <cstring>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/cpentries.h"

// A class path that goes to a VM with the suite's classes on its boot class
// path must not carry the classes.zip of a JDK 1.1: every entry whose file
// name is "classes.zip" (any case) is removed. The other entries are kept as
// listEntries gives them, joined with ";"; the text never grows, so it is
// rewritten in place.
void checkRemoveClassesZip(char *classPath) {
    if (!classPath) return;
    std::vector<std::string> kept;
    for (const std::string &entry : jvenvkit::listEntries(classPath)) {
        if (lstrcmpiA(jvenvkit::fileNamePart(entry).c_str(), "classes.zip") != 0) kept.push_back(entry);
    }
    std::string text = jvenvkit::joinEntries(kept);
    if (text.size() <= std::strlen(classPath)) std::memcpy(classPath, text.c_str(), text.size() + 1);
}
