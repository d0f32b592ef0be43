// The suite's root, program and classes folders.
#include "suite/jvenvkit/root.h"

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/owned.h"
#include "win/env.h"
#include "win/module.h"

namespace jvenvkit {
namespace {

// Full path of the file this code was loaded from (jvenvkit.dll).
std::string ownModulePath() {
    HMODULE self = nullptr;
    // FROM_ADDRESS with this function's own address finds the module that holds this code, not the
    // executable. UNCHANGED_REFCOUNT means no release is needed afterwards.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&ownModulePath), &self)) {
        return {};
    }
    return win::modulePath(self);
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string qwRoot() {
    std::string root = win::environmentVariable("QW_ROOT");
    if (root.empty()) {
        // <root>\bin\jvenvkit.dll: drop the file name, then the bin folder.
        std::string path = ownModulePath();
        // For example, "C:\Q\bin\jvenvkit.dll" has file at the backslash before "jvenvkit.dll" and
        // folder at the one before "bin", giving "C:\Q\". A path with only one separator gives an
        // empty root.
        size_t file = path.find_last_of("\\/");
        if (file == std::string::npos || file == 0) return {};
        size_t folder = path.find_last_of("\\/", file - 1);
        if (folder == std::string::npos) return {};
        root = path.substr(0, folder + 1);
    }
    // root is non-empty here, and the added separator lets callers append "bin" or "dat\"
    // directly.
    if (!isSeparator(root.back())) root += '\\';
    return root;
}

}  // namespace jvenvkit

using jvenvkit::ownedCopy;
using jvenvkit::qwRoot;

char *getQwRootDir(void) {
    std::string root = qwRoot();
    return root.empty() ? nullptr : ownedCopy(root);
}

// The result has no final backslash, as in "C:\Q\bin". It is null when there is no root, and the
// caller frees it.
char *getQwBinDir(void) {
    std::string root = qwRoot();
    return root.empty() ? nullptr : ownedCopy(root + "bin");
}

char *getQwClassesDir(void) {
    std::string root = qwRoot();
    return root.empty() ? nullptr : ownedCopy(root + "classes");
}
