// What the tests of the launch libraries share: the probe program, the
// reports of the probe and of the hook libraries, and ending processes by
// their ids.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/testsupport.h"

// launchprobe.exe beside the test.
std::string probePath();

// Lines of a report file (CR LF ends a line); none when it is missing.
std::vector<std::string> reportLines(const std::string &path);

// Waits at most `ms` for the process of that id to end, then ends it; true
// when it ended by itself.
bool waitOrEnd(DWORD pid, DWORD ms);

// The probe and hook-library reports of one test: LAUNCH_PROBE_REPORT and
// QW_SHIM_REPORT point to files of the test's own while the object lives.
class LaunchReports {
public:
    LaunchReports();
    std::vector<std::string> probes() const { return reportLines(probe_); }
    std::vector<std::string> shims() const { return reportLines(shim_); }
    const testsupport::TempDir &dir() const { return dir_; }

private:
    testsupport::TempDir dir_;
    std::string probe_, shim_;
    testsupport::ScopedEnv probeEnv_, shimEnv_;
};

// The process id that a probe line names, 0 when it names none.
DWORD probePid(const std::string &line);
