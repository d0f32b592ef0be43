// autctl32.dll: launches the application with the hook library loaded.
#include "companion/autctl32.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "suite/spawnhook/inject.h"
#include "win/handle.h"

namespace {

constexpr DWORD kLoadTimeoutMs = 10000;

struct State {
    std::mutex lock;
    std::wstring hookLibrary;  // full path, empty: none
    std::string settingsFile;
    HWND window = nullptr;
    bool haveLast = false;
    AutLaunchInfo last = {};
};

State &state() {
    static State s;
    return s;
}

std::wstring wide(const char *text) {
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::vector<wchar_t> buf(n);
    MultiByteToWideChar(CP_ACP, 0, text, -1, buf.data(), n);
    return std::wstring(buf.data());
}

void remember(const AutLaunchInfo &info) {
    std::lock_guard<std::mutex> g(state().lock);
    state().last = info;
    state().haveLast = true;
}

}  // namespace

extern "C" {

int TrapFuncInit(const char *hookLibrary, const char *settingsFile, int flags) {
    std::wstring path = hookLibrary && *hookLibrary
                            ? inject::resolveLibrary(wide(hookLibrary), inject::thisModule())
                            : std::wstring();
    std::lock_guard<std::mutex> g(state().lock);
    state().hookLibrary = path;
    state().settingsFile = settingsFile ? settingsFile : "";
    return path.empty() ? -1 : 0;
}

int CommunicationInit(HWND window) {
    std::lock_guard<std::mutex> g(state().lock);
    state().window = window;
    return window && IsWindow(window) ? 1 : 0;
}

int LaunchAUT(const char *commandLine, const char *workingDir) {
    AutLaunchInfo info = {};
    if (!commandLine || !*commandLine) {
        info.error = ERROR_INVALID_PARAMETER;
        remember(info);
        SetLastError(info.error);
        return -1;
    }
    std::wstring library;
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> g(state().lock);
        library = state().hookLibrary;
        window = state().window;
    }
    std::vector<char> cmd(commandLine, commandLine + strlen(commandLine) + 1);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    const char *dir = workingDir && *workingDir ? workingDir : nullptr;
    DWORD flags = CREATE_NEW_CONSOLE | (library.empty() ? 0 : CREATE_SUSPENDED);
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, flags, nullptr, dir, &si, &pi)) {
        info.error = GetLastError();
        remember(info);
        SetLastError(info.error);
        return -1;
    }
    win::Handle process(pi.hProcess);
    win::Handle thread(pi.hThread);
    info.created = 1;
    info.processId = pi.hProcess ? pi.dwProcessId : 0;
    if (library.empty()) {
        info.error = ERROR_MOD_NOT_FOUND;
    } else if (!pi.hProcess) {
        info.error = ERROR_NOT_SUPPORTED;  // a program of the host system: nothing to load into
    } else {
        DWORD error = 0;
        info.injected = inject::loadInto(process.get(), thread.get(), library, kLoadTimeoutMs, &error) ? 1 : 0;
        info.error = error;
    }
    remember(info);
    if (window) PostMessageA(window, RegisterWindowMessageA("QwAutLaunched"), info.processId, info.injected);
    return 0;
}

int AutctlGetLastLaunch(AutLaunchInfo *out) {
    std::lock_guard<std::mutex> g(state().lock);
    if (!state().haveLast || !out) return -1;
    *out = state().last;
    return 0;
}

}  // extern "C"
