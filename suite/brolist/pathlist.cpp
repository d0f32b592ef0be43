// GetBrowserPathList: the registered and the usually placed programs of the
// known browsers, existing files only, each once.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "companion/brolist.h"
#include "suite/brolist/apppaths.h"
#include "suite/brolist/folders.h"
#include "suite/brolist/known.h"

namespace {

bool isFile(const std::string &path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// What two spellings of one file have in common: the long form, lower-cased.
std::string identity(const std::string &path) {
    std::string text = path;
    DWORD need = GetLongPathNameA(path.c_str(), nullptr, 0);
    if (need != 0) {
        std::string full(need, '\0');
        DWORD got = GetLongPathNameA(path.c_str(), &full[0], need);
        if (got != 0 && got < need) {
            full.resize(got);
            text = full;
        }
    }
    if (!text.empty()) CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

class Collector {
public:
    void add(const std::string &path) {
        if (path.empty() || !isFile(path)) return;
        std::string id = identity(path);
        for (const std::string &seen : ids_) {
            if (seen == id) return;
        }
        ids_.push_back(id);
        paths_.push_back(path);
    }
    const std::vector<std::string> &paths() const { return paths_; }

private:
    std::vector<std::string> ids_;
    std::vector<std::string> paths_;
};

char *ownedCopy(const std::string &text) {
    char *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

extern "C" BROLIST_API int GetBrowserPathList(BrowserPathList *list) {
    if (!list || list->count != 0 || list->paths) return -1;
    Collector found;
    const std::vector<std::string> folders = brolist::programFilesFolders();
    for (const brolist::KnownBrowser &browser : brolist::knownBrowsers()) {
        for (const std::string &path : brolist::registeredPaths(browser.program)) found.add(path);
        for (const std::string &folder : folders) {
            for (const char *place : browser.installPaths) found.add(folder + "\\" + place);
        }
    }
    const std::vector<std::string> &paths = found.paths();
    if (paths.empty()) return 0;
    char **texts = static_cast<char **>(std::calloc(paths.size(), sizeof(char *)));
    if (!texts) return 0;
    int count = 0;
    for (const std::string &path : paths) {
        char *copy = ownedCopy(path);
        if (!copy) break;
        texts[count++] = copy;
    }
    list->paths = texts;
    list->count = count;
    return count;
}

extern "C" BROLIST_API void FreeBrowserPathList(BrowserPathList *list) {
    if (!list) return;
    for (int i = 0; i < list->count; ++i) std::free(list->paths[i]);
    std::free(list->paths);
    list->paths = nullptr;
    list->count = 0;
}
