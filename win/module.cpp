/*
 * Reads a module's path into a buffer that doubles until the path fits; the folder is that path
 * cut after its last slash or backslash.
 */
#include "win/module.h"

namespace win {

std::string modulePath(HMODULE module) {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD n = GetModuleFileNameA(module, &path[0], static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A count equal to the buffer size means the path was cut off.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        if (path.size() >= 65536) return {};
        path.resize(path.size() * 2);
    }
}

std::string moduleFolder(HMODULE module) {
    std::string path = modulePath(module);
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace win
