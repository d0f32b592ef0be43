#include "suite/brolist/folders.h"

#include <windows.h>

#include "win/env.h"

namespace brolist {

std::vector<std::string> programFilesFolders() {
    std::vector<std::string> out;
    for (const char *name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
        std::string dir = win::environmentVariable(name);
        while (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
        if (dir.empty()) continue;
        bool seen = false;
        for (const std::string &d : out) seen = seen || lstrcmpiA(d.c_str(), dir.c_str()) == 0;
        if (!seen) out.push_back(dir);
    }
    return out;
}

}  // namespace brolist
