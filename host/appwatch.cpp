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

// The log is read on from where the previous look stopped: it grows by a
// line per recorded call, and the host looks after every one.
bool ApplicationWatch::ended() {
    long long size = 0;
    std::string added = readFrom(log_, read_, size);
    if (size < read_) {  // a new log: from its start
        read_ = 0;
        carry_.clear();
        added = readFrom(log_, 0, size);
    }
    read_ += static_cast<long long>(added.size());
    if (size == 0 && !seen_) return false;
    seen_ = true;
    std::string text = carry_ + added;
    size_t lastEnd = text.rfind('\n');
    carry_ = lastEnd == std::string::npos ? text : text.substr(lastEnd + 1);
    for (size_t at = 0; lastEnd != std::string::npos && at <= lastEnd;) {
        size_t end = text.find('\n', at);
        if (pid_ == 0 && text.compare(at, 4, "pid ") == 0) pid_ = std::strtoul(text.c_str() + at + 4, nullptr, 10);
        if (text.compare(at, 13, "end of the VM") == 0) vmEnded_ = true;
        at = end + 1;
    }
    if (vmEnded_) return true;
    return pid_ != 0 && !processRuns(pid_);
}

}  // namespace host
