/*
 * Makes a user folder exist for a test and puts it back afterwards. The constructor records the
 * first missing level of the path and the entries already present. The destructor then either
 * removes the whole tree from that first made level, or deletes only the entries that were not
 * there at first.
 */
#include "tests/javaplugin/userfolder.h"

#include <windows.h>

#include <vector>

#include "tests/support/testsupport.h"

namespace {

std::vector<std::string> entries(const std::string &dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::string n = fd.cFileName;
        if (n != "." && n != "..") names.push_back(n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

}  // namespace

UserFolder::UserFolder(const std::string &dir) : dir_(dir) {
    std::string plain = dir.substr(0, dir.size() - 1);
    for (size_t i = 3; i <= plain.size(); ++i) {
        if (i < plain.size() && plain[i] != '\\') continue;
        std::string level = plain.substr(0, i);
        if (!testsupport::fileExists(level)) {
            madeTop_ = level;
            break;
        }
    }
    testsupport::makeDirs(plain);
    for (const std::string &n : entries(dir_)) before_.insert(n);
}

UserFolder::~UserFolder() {
    if (!madeTop_.empty()) {
        testsupport::removeTree(madeTop_);
        return;
    }
    for (const std::string &n : entries(dir_)) {
        if (before_.count(n)) continue;
        std::string path = dir_ + n;
        if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
            testsupport::removeTree(path);
        } else {
            // Clearing the attributes lets a read-only file be deleted.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        }
    }
}

bool UserFolder::heldPropertyFiles() const {
    for (const std::string &n : before_) {
        // Names beginning with properties or bk_, or exactly deployment.properties, count as the
        // user's own files.
        if (n.compare(0, 10, "properties") == 0 || n.compare(0, 3, "bk_") == 0 ||
            n == "deployment.properties") {
            return true;
        }
    }
    return false;
}
