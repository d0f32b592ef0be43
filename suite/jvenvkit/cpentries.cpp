/*
 * Splits, joins and compares class-path entries, and copies reports into caller buffers.
 * withoutTrailingSeparator is the shared first step of fileNamePart and canonical, and canonical
 * in turn feeds sameEntry. sameEntry asks the platform for long path forms only when a "~"
 * appears.
 */
#include "suite/jvenvkit/cpentries.h"

#include <windows.h>

namespace jvenvkit {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::string canonical(const std::string &entry) {
    std::string text = withoutTrailingSeparator(entry);
    for (char &c : text) {
        if (c == '/') c = '\\';
    }
    return text;
}

// The long form of an existing path; empty when the platform gives none.
std::string longForm(const std::string &path) {
    // A call without a buffer returns the size needed, counting the terminating null; 0 means the
    // path could not be resolved.
    DWORD need = GetLongPathNameA(path.c_str(), nullptr, 0);
    if (need == 0) return {};
    std::string buffer(need, '\0');
    DWORD got = GetLongPathNameA(path.c_str(), &buffer[0], need);
    if (got == 0 || got >= need) return {};
    buffer.resize(got);
    return buffer;
}

bool equalNoCase(const std::string &a, const std::string &b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

}  // namespace

std::vector<std::string> listEntries(const char *list) {
    std::vector<std::string> entries;
    if (!list) return entries;
    std::string entry;
    for (const char *p = list;; ++p) {
        // The terminating null is handled like a separator, so the last entry is flushed like the
        // others: "a; ;b" gives "a" and "b".
        if (*p == ';' || *p == '\0') {
            size_t first = entry.find_first_not_of(" \t");
            if (first != std::string::npos) {
                size_t last = entry.find_last_not_of(" \t");
                entries.push_back(entry.substr(first, last - first + 1));
            }
            entry.clear();
            if (*p == '\0') break;
        } else if (*p != '"') {
            entry += *p;
        }
    }
    return entries;
}

std::string joinEntries(const std::vector<std::string> &entries) {
    std::string text;
    for (const std::string &e : entries) {
        if (!text.empty()) text += ';';
        text += e;
    }
    return text;
}

std::string withoutTrailingSeparator(const std::string &entry) {
    std::string text = entry;
    while (text.size() > 1 && isSeparator(text.back())) {
        // A drive root keeps its separator: "C:\" stays as it is, while "C:\lib\\" becomes
        // "C:\lib".
        if (text.size() == 3 && text[1] == ':') break;  // "C:\"
        text.pop_back();
    }
    return text;
}

std::string fileNamePart(const std::string &entry) {
    std::string text = withoutTrailingSeparator(entry);
    // The ":" is a cut too, so a drive-relative "C:classes.zip" yields "classes.zip".
    size_t cut = text.find_last_of("\\/:");
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

bool sameEntry(const std::string &a, const std::string &b) {
    std::string ca = canonical(a), cb = canonical(b);
    if (equalNoCase(ca, cb)) return true;
    // Generated short names hold a "~": without one on either side the
    // texts would have to match already (and the platform is not asked,
    // which matters for long lists).
    if (ca.find('~') == std::string::npos && cb.find('~') == std::string::npos) return false;
    std::string la = longForm(ca), lb = longForm(cb);
    // If either path has no long form, the entries count as different.
    return !la.empty() && !lb.empty() && equalNoCase(canonical(la), canonical(lb));
}

bool isFullPath(const std::string &entry) {
    if (entry.size() >= 3 && entry[1] == ':' && isSeparator(entry[2])) return true;
    return entry.size() >= 2 && isSeparator(entry[0]) && isSeparator(entry[1]);
}

bool pathExists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void putReport(const std::string &text, char *buffer, int size) {
    if (!buffer || size <= 0) return;
    // n leaves room for the terminator: with size 4, "abcdef" becomes "abc".
    size_t n = text.size() < static_cast<size_t>(size) ? text.size() : static_cast<size_t>(size) - 1;
    text.copy(buffer, n);
    buffer[n] = '\0';
}

}  // namespace jvenvkit
