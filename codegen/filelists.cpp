// The files of the script that the host asks for: the file of each of its
// sections, and the further files of the output directory.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "core/state.h"
#include "win/files.h"

namespace codegen {
namespace {

bool inOutputDir(const std::string &name) { return win::isFile(outputPath(name.c_str())); }

std::string numbered(const char *format, int i) {
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    return name;
}

// The numbered files of the hooks, each series from 0 up to its first gap.
std::vector<std::string> numberedFiles() {
    std::vector<std::string> names;
    for (int i = 0;; ++i) {
        std::string serial = numbered("serialbyte%d.dat", i);
        if (!inOutputDir(serial)) break;
        names.push_back(serial);
        std::string offsets = numbered("offsetinfo%d.dat", i);
        if (inOutputDir(offsets)) names.push_back(offsets);
    }
    for (int j = 0;; ++j) {
        std::string undef = numbered("undefbyte%d.dat", j);
        if (!inOutputDir(undef)) break;
        names.push_back(undef);
    }
    return names;
}

std::vector<std::string> extraFileNames() {
    std::vector<std::string> names = {pluginState().logFileName};
    if (inOutputDir("recorderinfo.dat")) names.push_back("recorderinfo.dat");
    for (std::string &n : numberedFiles()) names.push_back(n);
    names.push_back("jprops.ini");
    for (const char *optional : {"user.hooks.log", "user.sed"}) {
        if (inOutputDir(optional)) names.push_back(optional);
    }
    return names;
}

}  // namespace

int extraFileListSize() {
    // Each name counts its length and 2; the last two are counted whether
    // or not they exist.
    size_t size = pluginState().logFileName.size() + 2;
    if (inOutputDir("recorderinfo.dat")) size += 18;
    for (const std::string &n : numberedFiles()) size += n.size() + 2;
    size += 12 + 26;
    return static_cast<int>(size);
}

// The host sized its buffer from the first answer only: a later recording
// with more files gets the names that fit, never a write past that size.
void fillExtraFileList(char *buffer, int capacity) {
    size_t left = capacity > 0 ? static_cast<size_t>(capacity) : static_cast<size_t>(-1);
    for (const std::string &n : extraFileNames()) {
        if (n.size() + 2 > left) break;  // the name, its terminator, the list's
        std::memcpy(buffer, n.c_str(), n.size() + 1);
        buffer += n.size() + 1;
        left -= n.size() + 1;
    }
    *buffer = '\0';
}

int functionFile(const char *section, char *name) {
    const char *file = nullptr;
    if (section && (_stricmp(section, "vuser_init") == 0 || _stricmp(section, "vuser_end") == 0)) file = "empty.jc";
    else if (section && _stricmp(section, "actions") == 0) file = "Actions.java";
    if (!name) return -1;
    if (!file) {
        name[0] = '\0';
        return -1;
    }
    std::strcpy(name, file);
    std::FILE *f = std::fopen(outputPath(file).c_str(), "r");
    if (f) std::fclose(f);
    else name[0] = '\0';
    return 0;
}

int extraFileList(char *buffer) {
    PluginState &s = pluginState();
    if (s.sizeQueryPending) {
        s.sizeQueryPending = false;
        s.extraFileListCapacity = codegen::extraFileListSize();
        return s.extraFileListCapacity;
    }
    if (!buffer) return -1;
    codegen::fillExtraFileList(buffer, s.extraFileListCapacity);
    return 0;
}

}  // namespace codegen
