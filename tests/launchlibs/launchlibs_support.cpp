/*
 * Helpers shared by the launch tests: LaunchReports hands launched programs the paths of two
 * report files through environment variables, and the tests read those lines back, take the
 * probe's process id from them and end any process still running.
 */
#include "tests/launchlibs/launchlibs_support.h"

#include <cstdlib>

std::string probePath() { return testsupport::exeDir() + "\\launchprobe.exe"; }

std::vector<std::string> reportLines(const std::string &path) { return testsupport::fileLines(path); }

// True when the process can no longer be opened or ends within ms; otherwise it is killed with
// exit code 1 and false is returned.
bool waitOrEnd(DWORD pid, DWORD ms) {
    HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!h) return true;
    bool ended = WaitForSingleObject(h, ms) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateProcess(h, 1);
        WaitForSingleObject(h, 5000);
    }
    CloseHandle(h);
    return ended;
}

LaunchReports::LaunchReports()
    : probe_(dir_.file("probe.txt")),
      shim_(dir_.file("shim.txt")),
      probeEnv_("LAUNCH_PROBE_REPORT", probe_.c_str()),
      shimEnv_("QW_SHIM_REPORT", shim_.c_str()) {}

// "probe 1234 cwd ..." gives 1234; any other line gives 0.
DWORD probePid(const std::string &line) {
    if (line.compare(0, 6, "probe ") != 0) return 0;
    return static_cast<DWORD>(std::strtoul(line.c_str() + 6, nullptr, 10));
}
