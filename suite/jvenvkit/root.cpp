// The suite's root, program and classes folders.
#include "suite/jvenvkit/root.h"

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/owned.h"

namespace jvenvkit {
namespace {

// Value of a process environment variable; empty when unset.
std::string envValue(const char *name) {
    DWORD need = GetEnvironmentVariableA(name, nullptr, 0);
    if (need == 0) return {};
    std::string value(need, '\0');
    DWORD got = GetEnvironmentVariableA(name, &value[0], need);
    value.resize(got < need ? got : 0);
    return value;
}

// Full path of the file this code was loaded from (jvenvkit.dll).
std::string ownModulePath() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&ownModulePath), &self)) {
        return {};
    }
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD n = GetModuleFileNameA(self, &path[0], static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        if (path.size() >= 65536) return {};
        path.resize(path.size() * 2);
    }
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string qwRoot() {
    std::string root = envValue("QW_ROOT");
    if (root.empty()) {
        // <root>\bin\jvenvkit.dll: drop the file name, then the bin folder.
        std::string path = ownModulePath();
        size_t file = path.find_last_of("\\/");
        if (file == std::string::npos || file == 0) return {};
        size_t folder = path.find_last_of("\\/", file - 1);
        if (folder == std::string::npos) return {};
        root = path.substr(0, folder + 1);
    }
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

char *getQwBinDir(void) {
    std::string root = qwRoot();
    return root.empty() ? nullptr : ownedCopy(root + "bin");
}

char *getQwClassesDir(void) {
    std::string root = qwRoot();
    return root.empty() ? nullptr : ownedCopy(root + "classes");
}
