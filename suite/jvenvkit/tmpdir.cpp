// The suite's temporary folder.
#include "companion/jvenvkit.h"

#include <mutex>
#include <set>
#include <string>

#include "suite/jvenvkit/root.h"

namespace {

bool isFolder(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

// The system's temporary folder without a final backslash.
std::string systemTemp() {
    std::string path(MAX_PATH + 1, '\0');
    DWORD n = GetTempPathA(static_cast<DWORD>(path.size()), &path[0]);
    if (n > path.size()) {
        path.resize(n);
        n = GetTempPathA(static_cast<DWORD>(path.size()), &path[0]);
    }
    path.resize(n < path.size() ? n : 0);
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

std::string chooseTmpDir() {
    std::string root = jvenvkit::qwRoot();
    if (!root.empty()) {
        std::string tmp = root + "tmp";
        if (isFolder(tmp) || CreateDirectoryA(tmp.c_str(), nullptr)) return tmp;
    }
    return systemTemp();
}

}  // namespace

// Every text ever returned is kept for the life of the process, so a pointer
// from any thread stays valid even when QW_ROOT changes later; the set only
// grows by the distinct folders actually seen.
const char *getTmpDir(void) {
    static std::mutex lock;
    static std::set<std::string> *seen = new std::set<std::string>;
    std::string dir = chooseTmpDir();
    std::lock_guard<std::mutex> guard(lock);
    return seen->insert(dir).first->c_str();
}
