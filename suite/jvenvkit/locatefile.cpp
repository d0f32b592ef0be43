// locateFileInClasspath: the class-path entry that holds a file.
#include "companion/jvenvkit.h"
#include "suite/jvenvkit/cpentries.h"
#include "suite/jvenvkit/owned.h"

// The first entry (as listed, without quotes or blanks around it) that is a
// folder holding a file `name`; null when none does. Archives are not
// searched.
char *locateFileInClasspath(const char *name, const char *classPath) {
    if (!name || !*name) return nullptr;
    for (const std::string &entry : jvenvkit::listEntries(classPath)) {
        DWORD folder = GetFileAttributesA(entry.c_str());
        if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY)) continue;
        std::string dir = entry;
        if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
        DWORD file = GetFileAttributesA((dir + name).c_str());
        if (file != INVALID_FILE_ATTRIBUTES && !(file & FILE_ATTRIBUTE_DIRECTORY)) {
            return jvenvkit::ownedCopy(entry);
        }
    }
    return nullptr;
}
