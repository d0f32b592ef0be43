#include "suite/sedlaunch/unixrun.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "suite/sedlaunch/cmdline.h"
#include "suite/sedlaunch/winepaths.h"
#include "win/handle.h"

namespace sedlaunch {
namespace {

// $1 is the private folder, the rest the program and its arguments. The
// files appear by rename, so that a file that exists is complete.
const wchar_t kWrapper[] =
    L"d=$1; shift; echo $$ >\"$d/pid.tmp\" && mv \"$d/pid.tmp\" \"$d/pid\"; "
    L"PATH=\"$PATH:/usr/bin:/bin\"; \"$@\" 2>\"$d/err\"; "
    L"echo $? >\"$d/status.tmp\"; mv \"$d/status.tmp\" \"$d/status\"";

// How long the wrapper may take to show its process id, and to end once it
// has written the status.
constexpr DWORD kStartLimitMs = 30000;
constexpr DWORD kExitLimitMs = 5000;

bool exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string readAll(const std::wstring &path) {
    win::Handle f(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr));
    std::string out;
    if (!f) return out;
    char buf[65536];
    DWORD n = 0;
    while (ReadFile(f.get(), buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
    return out;
}

void writeStderr(const std::string &text) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD n = 0;
    if (err && err != INVALID_HANDLE_VALUE && !text.empty())
        WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
}

// A fresh folder under the temporary folder, removed with its files.
class PrivateFolder {
public:
    PrivateFolder() {
        wchar_t base[MAX_PATH + 1];
        DWORD n = GetTempPathW(MAX_PATH + 1, base);
        if (n == 0 || n > MAX_PATH) return;
        for (unsigned i = 0; i < 1000; ++i) {
            wchar_t name[80];
            _snwprintf(name, 80, L"sedlaunch-%lu-%lu-%u", GetCurrentProcessId(), GetTickCount(), i);
            std::wstring path = std::wstring(base) + name;
            if (CreateDirectoryW(path.c_str(), nullptr)) {
                path_ = path;
                return;
            }
            if (GetLastError() != ERROR_ALREADY_EXISTS) return;
        }
    }
    ~PrivateFolder() {
        if (path_.empty()) return;
        for (const wchar_t *f : {L"pid", L"pid.tmp", L"err", L"status", L"status.tmp"}) DeleteFileW(file(f).c_str());
        RemoveDirectoryW(path_.c_str());
    }
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;
    bool valid() const { return !path_.empty(); }
    const std::wstring &path() const { return path_; }
    std::wstring file(const wchar_t *name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

// Whether the Unix process of this /proc entry still runs (a zombie that
// nobody reaps has ended as well).
bool running(const std::wstring &procEntry) {
    std::string stat = readAll(procEntry + L"\\stat");
    size_t paren = stat.rfind(')');
    if (paren == std::string::npos || paren + 2 >= stat.size()) return false;
    char state = stat[paren + 2];
    return state != 'Z' && state != 'X';
}

// Waits for the wrapper's status and for its end, so that nothing of the
// run outlives this process (the caller may remove or reuse the files at
// once). -1 when the wrapper never started or ended without a status.
int waitForStatus(const PrivateFolder &folder, const std::wstring &procDir) {
    std::wstring status = folder.file(L"status");
    std::wstring pidFile = folder.file(L"pid");
    std::wstring procEntry;
    DWORD started = GetTickCount();
    DWORD statusSeen = 0;
    bool haveStatus = false;
    DWORD pause = 1;
    for (;;) {
        if (procEntry.empty() && exists(pidFile)) {
            long pid = std::atol(readAll(pidFile).c_str());
            if (pid > 0) procEntry = procDir + L"\\" + std::to_wstring(pid);
        }
        bool gone = !procEntry.empty() && !running(procEntry);
        if (!haveStatus && exists(status)) {
            haveStatus = true;
            statusSeen = GetTickCount();
        }
        if (haveStatus && (gone || GetTickCount() - statusSeen > kExitLimitMs)) {
            return std::atoi(readAll(status).c_str());
        }
        // It may have written the status just before it went.
        if (gone) return exists(status) ? std::atoi(readAll(status).c_str()) : -1;
        if (procEntry.empty() && GetTickCount() - started > kStartLimitMs) return -1;
        Sleep(pause);
        if (pause < 16) pause *= 2;
    }
}

}  // namespace

int runUnixProgram(const std::wstring &program, const std::vector<std::wstring> &args) {
    std::wstring shell = windowsName("/bin/sh");
    std::wstring procDir = windowsName("/proc");
    PrivateFolder folder;
    if (shell.empty() || procDir.empty() || !folder.valid()) return -1;
    std::string unixFolder = unixName(folder.path());
    if (unixFolder.empty()) return -1;

    std::vector<std::wstring> argv = {L"sh", L"-c", kWrapper, L"sedlaunch", widen(unixFolder), program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::wstring line = joinArguments(argv);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(shell.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    // Wine hands back no handles for a Unix program; close any it gives.
    win::Handle process(info.hProcess);
    win::Handle thread(info.hThread);

    int code = waitForStatus(folder, procDir);
    writeStderr(readAll(folder.file(L"err")));
    return code;
}

}  // namespace sedlaunch
