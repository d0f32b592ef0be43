#include "host/boxreport.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "host/readall.h"
#include "win/env.h"

namespace host {
namespace {

// "caption|0xSTYLE|text" with \\, \r, \n and \| escaped: the text shown.
std::string describe(const std::string &line) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            char e = line[++i];
            fields.back() += e == 'r' ? '\n' : e == 'n' ? '\n' : e;
        } else if (c == '|' && fields.size() < 3) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (fields.size() < 3) return line;
    return "message box \"" + fields[0] + "\": " + fields[2];
}

}  // namespace

BoxReport::BoxReport() {
    bool set = false;
    std::string existing = win::environmentVariable("QW_UNATTENDED", &set);
    if (set) {
        file_ = existing;
        seen_ = readAll(file_).size();
        return;
    }
    char dir[MAX_PATH] = "";
    char name[MAX_PATH] = "";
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
    if (data.size() <= seen_) return 0;
    std::string fresh = data.substr(seen_);
    seen_ = data.size();
    int count = 0;
    size_t start = 0;
    while (start < fresh.size()) {
        size_t end = fresh.find('\n', start);
        if (end == std::string::npos) end = fresh.size();
        std::string line = fresh.substr(start, end - start);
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
