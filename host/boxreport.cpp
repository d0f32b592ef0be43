/*
 * Keeps the file in which the plug-in's message boxes are recorded and prints what was added to it
 * since the previous call, keeping a byte offset. A file named by an inherited QW_UNATTENDED is
 * shared, and what it already held is not printed; otherwise a new temporary file is made and
 * named in this process's environment for as long as the object lives.
 */
#include "host/boxreport.h"

#include <windows.h>

#include <cstdio>

#include "host/readall.h"
#include "win/env.h"
#include "win/msgbox.h"

namespace host {
namespace {

// A recorded box as the host prints it (a CR of the text shown as a line
// end); a line that is no box as it is.
std::string describe(const std::string &line) {
    win::RecordedBox box;
    // A line that does not parse as a box is printed unchanged.
    if (!win::parseRecordedBox(line, box)) return line;
    for (char &c : box.text) {
        if (c == '\r') c = '\n';
    }
    return "message box \"" + box.caption + "\": " + box.text;
}

}  // namespace

BoxReport::BoxReport() {
    bool set = false;
    std::string existing = win::environmentVariable("QW_UNATTENDED", &set);
    if (set) {
        file_ = existing;
        // Boxes recorded before this object existed are counted as seen and never printed.
        seen_ = readAll(file_).size();
        return;
    }
    char dir[MAX_PATH] = "";
    char name[MAX_PATH] = "";
    // GetTempFileNameA with 0 makes the empty file under a new name; when it fails, file_ stays
    // empty and printNew never prints.
    if (GetTempPathA(sizeof dir, dir) && GetTempFileNameA(dir, "mhb", 0, name)) {
        file_ = name;
        own_ = true;
        SetEnvironmentVariableA("QW_UNATTENDED", file_.c_str());
    }
}

BoxReport::~BoxReport() {
    if (own_) {
        SetEnvironmentVariableA("QW_UNATTENDED", nullptr);
        DeleteFileA(file_.c_str());
    }
}

int BoxReport::printNew() {
    if (file_.empty()) return 0;
    std::string data = readAll(file_);
    // No new bytes, or a file shorter than before: nothing is printed and the offset stays.
    if (data.size() <= seen_) return 0;
    std::string fresh = data.substr(seen_);
    seen_ = data.size();
    int count = 0;
    size_t start = 0;
    while (start < fresh.size()) {
        size_t end = fresh.find('\n', start);
        if (end == std::string::npos) end = fresh.size();
        std::string line = fresh.substr(start, end - start);
        // Drops the CR of a CRLF line end; empty lines are neither printed nor counted.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) {
            std::fprintf(stderr, "mivhost record: %s\n", describe(line).c_str());
            ++count;
        }
        start = end + 1;
    }
    std::fflush(stderr);
    return count;
}

}  // namespace host
