// autctl32: the launch creates the process in its folder with the hook
// library loaded, tells the window, and reports refusals.
#include <gtest/gtest.h>

#include "companion/autctl32.h"
#include "tests/launchlibs/launchlibs_support.h"

namespace {

// A window of this thread that receives the launcher's message.
struct MessageWindow {
    // A message-only window, so posted messages can be read with PeekMessage without anything
    // being shown.
    HWND hwnd = CreateWindowExA(0, "STATIC", "autctl32 test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // The launcher is told there is no window before this one is destroyed.
    ~MessageWindow() {
        CommunicationInit(nullptr);
        if (hwnd) DestroyWindow(hwnd);
    }
};

// The launcher runs the probe in the given working folder and loads the hook library into it,
// which the probe and the library each report in a file. It then posts the registered message with
// the process id in wParam and 1 in lParam.
TEST(Autctl32, LaunchesInItsFolderWithTheHookLibraryAndTellsTheWindow) {
    LaunchReports reports;
    testsupport::TempDir work;
    MessageWindow window;
    ASSERT_TRUE(window.hwnd);
    // The hook library is named here, before the launch; 0 means it was accepted.
    ASSERT_EQ(0, TrapFuncInit("jvmshim.dll", "C:\\suite\\config\\mivett.ini", 0));
    EXPECT_EQ(1, CommunicationInit(window.hwnd));

    const std::string command = "\"" + probePath() + "\" 300 hello";
    ASSERT_EQ(0, LaunchAUT(command.c_str(), work.path().c_str()));
    AutLaunchInfo info = {};
    // The details of the launch just made: whether the process was created, whether the library
    // was loaded into it, its id and any error.
    ASSERT_EQ(0, AutctlGetLastLaunch(&info));
    EXPECT_EQ(1, info.created);
    EXPECT_EQ(1, info.injected) << "error " << info.error;
    ASSERT_NE(0u, info.processId);
    // The probe is given 10 seconds to finish and is ended if it has not.
    EXPECT_TRUE(waitOrEnd(info.processId, 10000));

    auto probes = reports.probes();
    ASSERT_EQ(1u, probes.size());
    EXPECT_EQ(info.processId, probePid(probes[0]));
    EXPECT_NE(std::string::npos, probes[0].find(" cwd " + work.path() + " cmd ")) << probes[0];
    EXPECT_NE(std::string::npos, probes[0].find("hello")) << probes[0];
    auto shims = reports.shims();
    ASSERT_EQ(1u, shims.size());
    EXPECT_EQ("jvmshim.dll loaded into " + probePath() + " (process " + std::to_string(info.processId) + ")",
              shims[0]);

    MSG msg = {};
    UINT launched = RegisterWindowMessageA("QwAutLaunched");
    ASSERT_TRUE(PeekMessageA(&msg, window.hwnd, launched, launched, PM_REMOVE));
    EXPECT_EQ(info.processId, msg.wParam);
    EXPECT_EQ(1, msg.lParam);
}

// A command that cannot start returns -1 with the last error set and creates nothing. An unknown
// hook library makes TrapFuncInit return -1, yet the launch still returns 0 and the probe runs
// without it. A program of the host system is created but has nothing loaded into it and writes no
// probe report.
TEST(Autctl32, RefusedLaunchesAndAMissingHookLibrary) {
    struct Case {
        const char *name;
        const char *library;  // for TrapFuncInit
        int trapResult;
        std::string command;
        int result;
        int created, injected;
        bool probeRuns;
    };
    const std::string probe = "\"" + probePath() + "\"";
    const Case cases[] = {
        {"no such program", "jvmshim.dll", 0, "\"C:\\no\\such\\program.exe\" x", -1, 0, 0, false},
        {"empty command", "jvmshim.dll", 0, "", -1, 0, 0, false},
        {"no such hook library", "nosuchshim.dll", -1, probe, 0, 1, 0, true},
        // Under Wine: a program of the host system runs, with nothing to load into.
        {"program of the host system", "jvmshim.dll", 0, "Z:\\bin\\true", 0, 1, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LaunchReports reports;
        EXPECT_EQ(c.trapResult, TrapFuncInit(c.library, "", 0));
        // Cleared first, so a nonzero error after a refused launch comes from the launch itself.
        SetLastError(0);
        EXPECT_EQ(c.result, LaunchAUT(c.command.c_str(), ""));
        if (c.result < 0) {
            EXPECT_NE(0u, GetLastError());
        }
        AutLaunchInfo info = {};
        ASSERT_EQ(0, AutctlGetLastLaunch(&info));
        EXPECT_EQ(c.created, info.created);
        EXPECT_EQ(c.injected, info.injected);
        // Only a process that was created has an id to wait on.
        if (info.processId) {
            EXPECT_TRUE(waitOrEnd(info.processId, 10000));
        }
        EXPECT_EQ(c.probeRuns ? 1u : 0u, reports.probes().size());
        EXPECT_TRUE(reports.shims().empty());
    }
}

}  // namespace
