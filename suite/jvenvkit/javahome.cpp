// getJavaExeDirFromPath and getExtFiles: the Java on PATH and its extension
// archives.
#include "suite/jvenvkit/javahome.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/owned.h"
#include "suite/jvenvkit/pathsearch.h"
#include "win/handle.h"

namespace jvenvkit {
namespace {

bool isFolder(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool hasExtension(const std::string &name, const char *extension) {
    size_t n = std::strlen(extension);
    return name.size() > n && lstrcmpiA(name.c_str() + name.size() - n, extension) == 0;
}

// Full paths of the files of `dir` whose names end in `extension` (the
// wildcard alone would also match longer extensions through short names).
void addFiles(const std::string &dir, const char *extension, std::vector<std::string> &files) {
    WIN32_FIND_DATAA fd;
    win::Find h(FindFirstFileA((dir + "\\*" + extension).c_str(), &fd));
    if (!h.valid()) return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && hasExtension(fd.cFileName, extension)) {
            files.push_back(dir + "\\" + fd.cFileName);
        }
    } while (FindNextFileA(h.get(), &fd));
}

}  // namespace

std::string javaExeDir() {
    std::string exe = findOnPath("java.exe");
    size_t cut = exe.find_last_of("\\/");
    if (cut == std::string::npos) return {};
    std::string dir = exe.substr(0, cut);
    while (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    return dir;
}

std::string javaExtDir() {
    std::string bin = javaExeDir();
    size_t cut = bin.find_last_of("\\/");
    if (cut != std::string::npos) {
        std::string home = bin.substr(0, cut);
        if (isFolder(home + "\\jre\\lib\\ext")) return home + "\\jre\\lib\\ext";
        if (isFolder(home + "\\lib\\ext")) return home + "\\lib\\ext";
    }
    // No java.exe on PATH, or one outside a Java home (the copy that a
    // runtime puts into the system folder): the registered runtime's.
    char *jre = getJREDirFromRegistry();
    std::string home = jre ? jre : "";
    std::free(jre);
    while (!home.empty() && (home.back() == '\\' || home.back() == '/')) home.pop_back();
    if (home.empty()) return {};
    std::string ext = home + "\\lib\\ext";
    return isFolder(ext) ? ext : std::string();
}

}  // namespace jvenvkit

char *getJavaExeDirFromPath(void) {
    std::string dir = jvenvkit::javaExeDir();
    return dir.empty() ? nullptr : jvenvkit::ownedCopy(dir);
}

// The ".jar" and ".zip" files of the extension folder (javaExtDir), full
// paths joined with ";" in the order of their names (without regard to
// case); null when there is no such folder or it holds none.
char *getExtFiles(void) {
    std::string ext = jvenvkit::javaExtDir();
    if (ext.empty()) return nullptr;
    std::vector<std::string> files;
    jvenvkit::addFiles(ext, ".jar", files);
    jvenvkit::addFiles(ext, ".zip", files);
    if (files.empty()) return nullptr;
    std::sort(files.begin(), files.end(),
              [](const std::string &a, const std::string &b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
    std::string text;
    for (const std::string &f : files) {
        if (!text.empty()) text += ';';
        text += f;
    }
    return jvenvkit::ownedCopy(text);
}
