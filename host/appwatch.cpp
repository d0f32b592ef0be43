/*
 * Decides whether the recorded VM has ended by reading the hooks' whole log on each call. An end
 * line in the log settles it; otherwise the process id taken from the log is checked for a running
 * process.
 */
#include "host/appwatch.h"

#include <windows.h>

#include <cstdlib>

#include "host/readall.h"
#include "win/files.h"

namespace host {
namespace {

}  // namespace

bool processRuns(unsigned long pid) {
    if (pid == 0) return false;
    // When Z:\proc\self is a folder, the process table under Z:\proc is used and the Windows
    // process functions are not asked.
    if (win::isFolder("Z:\\proc\\self")) return win::isFolder("Z:\\proc\\" + std::to_string(pid));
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
    // A missing or empty log means the hooks have not started: not ended, and nothing reported
    // yet.
    if (text.empty()) return false;
    seen_ = true;
    if (pid_ == 0) {
        size_t at = text.find("pid ");
        // The id is taken once, from "pid " at the start of the log or of a line; without digits
        // strtoul gives 0, and the next call tries again.
        if (at != std::string::npos && (at == 0 || text[at - 1] == '\n')) pid_ = std::strtoul(text.c_str() + at + 4, nullptr, 10);
    }
    if (text.find("\nend of the VM") != std::string::npos) return true;
    return pid_ != 0 && !processRuns(pid_);
}

}  // namespace host
