#include "win/files.h"

#include <cstdlib>

#include "companion/jvenvkit.h"
#include "core/loglevel.h"
#include "sink/sections.h"

void logText(const std::string &text) { writeSection("LOG", "%s", text.c_str()); }

void logTextIfOn(const std::string &text) {
    if (isLogOn()) logText(text);
}

std::string systemErrorText(DWORD code) {
    char *owned = getFormatErrorStr(static_cast<int>(code));
    std::string text = owned ? owned : "";
    std::free(owned);
    return text;
}

std::string joinPath(const std::string &dir, const std::string &name) {
    if (dir.empty() || dir.back() == '\\' || dir.back() == '/') return dir + name;
    return dir + "\\" + name;
}

bool pathExists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isFolder(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}
