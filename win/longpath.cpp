#include "win/longpath.h"

#include <windows.h>

namespace win {

std::string longPathForm(const std::string &path) {
    // Folders are refused from MAX_PATH - 12 on (room for an 8.3 name).
    if (path.size() < MAX_PATH - 12) return path;
    std::string p = path;
    for (char &c : p) {
        if (c == '/') c = '\\';
    }
    if (p.compare(0, 4, "\\\\?\\") == 0 || p.compare(0, 4, "\\\\.\\") == 0) return path;
    // "." and ".." are taken literally after the prefix: such paths stay as given.
    if (p.find("\\.\\") != std::string::npos || p.find("\\..\\") != std::string::npos) return path;
    bool drive = p.size() > 2 && p[1] == ':' && p[2] == '\\';
    if (drive) return "\\\\?\\" + p;
    if (p.compare(0, 2, "\\\\") == 0) return "\\\\?\\UNC\\" + p.substr(2);
    return path;
}

}  // namespace win
