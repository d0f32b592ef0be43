/*
 * Gives tests folders, environment variables and message-box capture that undo themselves in their
 * destructors, plus file helpers that use the long path form. TempSuite and UnattendedBoxes build
 * on TempDir and ScopedEnv; their members are set up in declaration order, each from the ones
 * before it.
 */
#include "tests/support/testsupport.h"

#include <cstdio>

#include "win/env.h"
#include "win/longpath.h"
#include "win/module.h"

namespace testsupport {

TempDir::TempDir() {
    char base[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof base, base);
    std::string root(base, n);
    // The trailing backslash is dropped so that each name appended below brings its own.
    if (!root.empty() && root.back() == '\\') root.pop_back();
    // The counter is shared by every TempDir of the process, so two made in one test get different
    // names.
    static unsigned counter = 0;
    for (;;) {
        char name[64];
        std::snprintf(name, sizeof name, "\\mivt_%lu_%u", GetCurrentProcessId(), ++counter);
        path_ = root + name;
        if (CreateDirectoryA(path_.c_str(), nullptr)) break;
        // Only a name that is already taken makes the loop try the next number; any other failure
        // stops it with path_ left at the failed name.
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
}

TempDir::~TempDir() { removeTree(path_); }

ScopedEnv::ScopedEnv(const char *name, const char *value) : name_(name) {
    // The found flag keeps a variable set to the empty text apart from an unset one, so the
    // destructor puts back "" rather than removing it.
    old_ = win::environmentVariable(name, &hadOld_);
    SetEnvironmentVariableA(name, value);
}

ScopedEnv::~ScopedEnv() { SetEnvironmentVariableA(name_.c_str(), hadOld_ ? old_.c_str() : nullptr); }

UnattendedBoxes::UnattendedBoxes()
    : file_(dir_.file("boxes.txt")), env_("QW_UNATTENDED", file_.c_str()) {}

std::vector<Box> UnattendedBoxes::boxes() const {
    std::vector<Box> out;
    for (const std::string &line : fileLines(file_)) {
        Box b;
        // Lines that do not parse as a box are skipped.
        if (win::parseRecordedBox(line, b)) out.push_back(b);
    }
    return out;
}

// With the file gone, readFile gives "" and boxes() is empty until another box is recorded.
void UnattendedBoxes::clear() { DeleteFileA(file_.c_str()); }

bool fileExists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string readFile(const std::string &path, bool *ok) {
    std::string out;
    FILE *f = std::fopen(win::longPathForm(path).c_str(), "rb");
    if (ok) *ok = f != nullptr;
    if (!f) return out;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

bool writeFile(const std::string &path, const std::string &bytes) {
    FILE *f = std::fopen(win::longPathForm(path).c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::vector<std::string> fileLines(const std::string &path) {
    std::vector<std::string> lines;
    std::string text = readFile(path);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // For "a\r\n\nb" the lines are a, an empty line and b.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

namespace {

// The wide long form of a path, for the file functions at any length.
std::wstring wide(const std::string &path) {
    std::string p = win::longPathForm(path);
    int n = MultiByteToWideChar(CP_ACP, 0, p.c_str(), -1, nullptr, 0);
    // n counts the terminator, which the resize drops; when the conversion fails the result is
    // empty.
    std::wstring w(n > 0 ? n : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, p.c_str(), -1, &w[0], n);
    w.resize(w.size() - 1);
    return w;
}

}  // namespace

// Both work at any length of the path.
void makeDirs(const std::string &path) {
    // Starting at index 3 skips a drive root such as C:\; for C:\a\b it creates C:\a, then C:\a\b,
    // and levels that already exist are left as they are.
    for (size_t i = 3; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\') CreateDirectoryW(wide(path.substr(0, i)).c_str(), nullptr);
    }
}

void removeTree(const std::string &path) {
    if (path.empty()) return;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(wide(path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            char narrow[MAX_PATH * 2] = "";
            WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
            std::string child = path + "\\" + narrow;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(child);
            } else {
                // Read-only attributes are cleared first so that the delete can succeed.
                SetFileAttributesW(wide(child).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(wide(child).c_str());
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(wide(path).c_str());
}

TempSuite::TempSuite() : env_("QW_ROOT", nullptr) {
    for (const char *sub : {"bin", "dat", "classes", "config"}) makeDirs(dir_.file(sub));
    SetEnvironmentVariableA("QW_ROOT", dir_.path().c_str());
}

void TempSuite::writeJprops(const std::string &text) const {
    writeFile(dir_.file("dat\\jprops.ini"), text);
}

std::string exeDir() {
    std::string p = win::modulePath(nullptr);
    size_t slash = p.find_last_of('\\');
    return slash == std::string::npos ? p : p.substr(0, slash);
}

}  // namespace testsupport
