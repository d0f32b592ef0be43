// backup(1, path): a copy of the file is kept beside it, as "<path>.bak",
// before the caller rewrites it. An older copy is replaced.
#include <windows.h>

#include <string>

#include "companion/jvenvkit.h"

extern "C" JVK_API int backup(int mode, const char *path) {
    if (mode != 1 || !path || !*path) return -1;
    std::string copy = std::string(path) + ".bak";
    return CopyFileA(path, copy.c_str(), FALSE) ? 0 : -1;
}
