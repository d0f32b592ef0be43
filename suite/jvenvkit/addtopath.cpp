// addToPath: a folder joins the PATH of this process (and of the programs
// it starts afterwards), at the end, unless PATH holds it already.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "companion/jvenvkit.h"
#include "win/env.h"

namespace {

// An entry as compared: no quotes, no final backslash, lower case.
std::string comparable(std::string entry) {
    if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') entry = entry.substr(1, entry.size() - 2);
    while (entry.size() > 3 && (entry.back() == '\\' || entry.back() == '/')) entry.pop_back();
    if (!entry.empty()) CharLowerBuffA(&entry[0], static_cast<DWORD>(entry.size()));
    return entry;
}

bool holds(const std::string &path, const std::string &dir) {
    std::string wanted = comparable(dir);
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        if (comparable(path.substr(start, end - start)) == wanted) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

void addToPath(const char *dir) {
    if (!dir || !*dir) return;
    std::string path = win::environmentVariable("PATH");
    if (holds(path, dir)) return;
    if (!path.empty() && path.back() != ';') path += ';';
    path += dir;
    // Through the run-time library, so that its copy and the process's agree.
    _putenv(("PATH=" + path).c_str());
}
