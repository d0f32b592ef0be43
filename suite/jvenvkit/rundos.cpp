// RunDosEmulator(out, command, dir): runs a console command in `dir` with its
// standard output and error in the file `out` (created or emptied) and waits
// for its end: 0 when it exited with 0, -2 for another exit status, -1 when
// it could not be run (the output file is then removed again).
#include <windows.h>

#include <cstring>
#include <vector>

#include "companion/jvenvkit.h"
#include "win/handle.h"

namespace {

// An inheritable handle of a file opened for the child's standard handles.
HANDLE openInheritable(const char *path, DWORD access, DWORD creation) {
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    return CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, creation, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Keeps the error of the failed step for the caller's showSystemError.
int failWith(DWORD error) {
    SetLastError(error);
    return -1;
}

// The end of a process can be seen a moment before the system has closed
// the handles it held (under Wine, up to some 30 ms): waits until nobody
// holds the file any more, so that the caller may copy, rewrite or delete it
// at once. Gives up after a while; the output is complete either way.
void waitUntilReleased(const char *path) {
    constexpr DWORD kLimitMs = 2000;
    DWORD start = GetTickCount();
    for (;;) {
        HANDLE f = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            CloseHandle(f);
            return;
        }
        if (GetLastError() != ERROR_SHARING_VIOLATION || GetTickCount() - start > kLimitMs) return;
        Sleep(1);
    }
}

}  // namespace

extern "C" JVK_API int RunDosEmulator(const char *outputFile, const char *command, const char *workingDir) {
    if (!outputFile || !*outputFile || !command || !*command) return failWith(ERROR_INVALID_PARAMETER);
    win::Handle out(openInheritable(outputFile, GENERIC_WRITE, CREATE_ALWAYS));
    if (!out) return failWith(GetLastError());
    win::Handle in(openInheritable("NUL", GENERIC_READ, OPEN_EXISTING));

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = out.get();

    // CreateProcess may write into the command line.
    std::vector<char> line(command, command + std::strlen(command) + 1);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        workingDir && *workingDir ? workingDir : nullptr, &startup, &info)) {
        DWORD error = GetLastError();
        // Nothing ran: no output file is left behind.
        out.reset();
        DeleteFileA(outputFile);
        return failWith(error);
    }
    win::Handle process(info.hProcess);
    win::Handle thread(info.hThread);
    if (WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0) return failWith(GetLastError());
    DWORD code = 1;
    if (!GetExitCodeProcess(process.get(), &code)) return failWith(GetLastError());
    out.reset();
    waitUntilReleased(outputFile);
    return code == 0 ? 0 : -2;
}
