/*
 * Helpers for the per-version property files: listing them by wildcard, giving a version its
 * dot-free form, escaping a value for a property line, and reading the current
 * javaplugin.jre.params value. The reads go through the shared file calls.
 */
#include "javaplugin/propfiles.h"

#include <windows.h>

#include "javaplugin/filecalls.h"
#include "sink/log.h"
#include "win/handle.h"

std::vector<std::string> listMatchingFiles(const std::string &pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    win::Find search(FindFirstFileA(pattern.c_str(), &found));
    // When nothing matches, the search fails and the list stays empty.
    if (!search.valid()) return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search.get(), &found));
    return names;
}

std::string versionWithoutDots(const std::string &version) {
    std::string out;
    for (char c : version) {
        if (c != '.') out += c;
    }
    return out;
}

std::string escapePropertyValue(const std::string &text) {
    // A single blank, which removeAgentTokens gives when no token is kept, stands for no
    // parameters and yields nothing.
    if (text == " ") return {};
    std::string out;
    for (char c : text) {
        if (c == ':' || c == '=' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

bool readPropertyValue(const std::string &path, std::string &value) {
    static const char kKey[] = "javaplugin.jre.params=";
    win::Handle file(propertyFileCalls().createFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        DWORD error = GetLastError();
        logTextIfOn("Failed to open file: " + path + ". " + systemErrorText(error) + " ");
        return false;
    }
    std::string text;
    if (!readWholeFile(file.get(), text) || text.empty()) return false;
    size_t at = text.find(kKey);
    if (at == std::string::npos) return false;
    // The "=" found is the key's own, since the key ends in one, so start points just past it.
    size_t start = text.find('=', at) + 1;
    size_t end = text.find_first_of(std::string("\r\n\xFF\0", 4), start);
    value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}
