#include "suite/brolist/folders.h"

#include <windows.h>

namespace brolist {
namespace {

std::string envValue(const char *name) {
    DWORD need = GetEnvironmentVariableA(name, nullptr, 0);
    if (need == 0) return {};
    std::string value(need, '\0');
    DWORD got = GetEnvironmentVariableA(name, &value[0], need);
    value.resize(got < need ? got : 0);
    return value;
}

}  // namespace

std::vector<std::string> programFilesFolders() {
    std::vector<std::string> out;
    for (const char *name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        std::string dir = envValue(name);
        while (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
        if (dir.empty()) continue;
        bool seen = false;
        for (const std::string &d : out) seen = seen || lstrcmpiA(d.c_str(), dir.c_str()) == 0;
        if (!seen) out.push_back(dir);
    }
    return out;
}

}  // namespace brolist
