/*
 * Walks the PATH variable entry by entry, splitting at ";". It returns the first entry that,
 * joined with the file name, names an existing file rather than a folder. isFile performs that
 * check for each candidate that findOnPath builds.
 */
#include "suite/jvenvkit/pathsearch.h"

#include <windows.h>

#include "win/env.h"

namespace jvenvkit {
namespace {

bool isFile(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string findOnPath(const char *fileName) {
    std::string path = win::environmentVariable("PATH");
    size_t pos = 0;
    // Using <= lets an empty entry after a final ";" be visited and skipped. An empty PATH gives
    // one empty entry, and the result is empty.
    while (pos <= path.size()) {
        size_t end = path.find(';', pos);
        if (end == std::string::npos) end = path.size();
        std::string entry = path.substr(pos, end - pos);
        pos = end + 1;
        // Quotes are removed only when they stand at both ends of an entry.
        if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') {
            entry = entry.substr(1, entry.size() - 2);
        }
        if (entry.empty()) continue;
        if (entry.back() != '\\' && entry.back() != '/') entry += '\\';
        std::string candidate = entry + fileName;
        if (isFile(candidate)) return candidate;
    }
    return {};
}

}  // namespace jvenvkit
