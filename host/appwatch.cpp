#include "host/appwatch.h"

#include <windows.h>

#include <cstdlib>

#include "host/readall.h"

namespace host {
namespace {

bool isFolder(const std::string &path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool processRuns(unsigned long pid) {
    if (pid == 0) return false;
    if (isFolder("Z:\\proc\\self")) return isFolder("Z:\\proc\\" + std::to_string(pid));
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) return false;
    DWORD code = 0;
    bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return running;
}

ApplicationWatch::ApplicationWatch(const std::string &outputDir) {
    log_ = outputDir;
    if (!log_.empty() && log_.back() != '\\' && log_.back() != '/') log_ += '\\';
    log_ += "hook.log";
}

bool ApplicationWatch::ended() {
    std::string text = readAll(log_);
    if (text.empty()) return false;
    seen_ = true;
    if (pid_ == 0) {
        size_t at = text.find("pid ");
        if (at != std::string::npos && (at == 0 || text[at - 1] == '\n')) pid_ = std::strtoul(text.c_str() + at + 4, nullptr, 10);
    }
    if (text.find("\nend of the VM") != std::string::npos) return true;
    return pid_ != 0 && !processRuns(pid_);
}

}  // namespace host
