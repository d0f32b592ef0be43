// launchprobe.exe: a program for the launch tests to start. It appends
// "probe <process id> cwd <current folder> cmd <command line>" to the file
// that LAUNCH_PROBE_REPORT names (when set), then waits the milliseconds of
// its first argument (default 0) and exits with 0.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "win/env.h"

int main(int argc, char **argv) {
    std::string report = win::environmentVariable("LAUNCH_PROBE_REPORT");
    if (!report.empty()) {
        std::vector<char> cwd(GetCurrentDirectoryA(0, nullptr) + 1);
        GetCurrentDirectoryA(static_cast<DWORD>(cwd.size()), cwd.data());
        std::string line = "probe " + std::to_string(GetCurrentProcessId()) + " cwd " + cwd.data() + " cmd " +
                           GetCommandLineA() + "\r\n";
        HANDLE out = CreateFileA(report.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
            CloseHandle(out);
        }
    }
    if (argc > 1) Sleep(static_cast<DWORD>(std::atoi(argv[1])));
    return 0;
}
