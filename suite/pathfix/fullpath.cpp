// Full paths of the suite's files.
#include <cstdlib>
#include <cstring>
#include <string>

#include "companion/jvenvkit.h"
#include "companion/pathfix.h"

namespace {

// Folder of the suite, under the root, that holds the files of a kind.
const char *folderOf(int kind) {
    switch (kind) {
    case PATHFIX_CONFIG_FILE: return "config";
    default: return nullptr;
    }
}

}  // namespace

int GetFullPath(int kind, int flags, const char *name, char *buffer) {
    if (!buffer) return -1;
    buffer[0] = '\0';
    const char *folder = folderOf(kind);
    if (!folder || !name || !*name) return -1;
    char *root = getQwRootDir();  // ends in a backslash
    if (!root) return -1;
    std::string path = std::string(root) + folder + "\\" + name;
    std::free(root);
    if (path.size() >= PATHFIX_BUFFER_SIZE) return -1;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 0;
}
