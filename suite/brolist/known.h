// The browsers the library knows, in the order it reports them.
#pragma once
#include <vector>

namespace brolist {

struct KnownBrowser {
    const char *program;                    // file name, the "App Paths" subkey
    std::vector<const char *> installPaths; // under a program-files folder
};

const std::vector<KnownBrowser> &knownBrowsers();

}  // namespace brolist
