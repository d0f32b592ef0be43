// mivhost.exe: --help and the dialog command, run as the user runs them
// (the page shows under the display; --confirm presses the host's OK).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/dialog/page_fixture.h"
#include "tests/support/testsupport.h"

namespace dialogtest {
namespace {

struct HostRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::string output;  // standard output
};

// Runs mivhost.exe with `arguments` in this process's environment (QW_ROOT,
// QW_UNATTENDED) and collects its standard output; a run of more than a
// minute is ended and reported with the exit code 0xFFFFFFFF.
HostRun runHost(const std::string &arguments) {
    HostRun run;
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return run;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    // No standard input, and none of this process's own standard handles
    // (CTest's pipes) handed down: whatever mivhost leaves behind must not
    // keep the test run waiting.
    HANDLE nul = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
    si.hStdInput = nul;
    for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        HANDLE own = GetStdHandle(which);
        if (own && own != INVALID_HANDLE_VALUE) SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);
    }
    PROCESS_INFORMATION pi = {};
    std::string command = "\"" + testsupport::exeDir() + "\\mivhost.exe\" " + arguments;
    BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(writeEnd);
    if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
    if (started) {
        // Read while the program runs and stop when it has ended: a process
        // that Wine starts on the way (the desktop's) may inherit the pipe
        // and keep it open, so the end of the pipe never comes.
        bool ended = false;
        for (int waited = 0; waited < 60000 && !ended; waited += 20) {
            ended = WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0;
            DWORD available = 0;
            while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
                std::string chunk(available, '\0');
                DWORD got = 0;
                if (!ReadFile(readEnd, &chunk[0], available, &got, nullptr) || got == 0) break;
                run.output.append(chunk, 0, got);
            }
        }
        if (!ended) TerminateProcess(pi.hProcess, 0xFFFFFFFF);
        GetExitCodeProcess(pi.hProcess, &run.exitCode);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(readEnd);
    return run;
}

class Host : public ::testing::Test {
protected:
    Host() : settings_(suite_.root() + "\\config\\mivett.ini") {}
    testsupport::TempSuite suite_;
    testsupport::UnattendedBoxes boxes_;
    Settings settings_;
};

TEST_F(Host, HelpListsTheDialogCommand) {
    HostRun help = runHost("--help");
    EXPECT_EQ(0u, help.exitCode);
    EXPECT_NE(std::string::npos, help.output.find("dialog")) << help.output;
    HostRun commandHelp = runHost("dialog --help");
    EXPECT_EQ(0u, commandHelp.exitCode);
    EXPECT_NE(std::string::npos, commandHelp.output.find("--confirm")) << commandHelp.output;
    EXPECT_EQ(2u, runHost("nosuch").exitCode);
    EXPECT_EQ(2u, runHost("dialog --nosuch").exitCode);
}

TEST_F(Host, DialogPrintsTheRecordOfOk) {
    settings_.set("Java_AutType", "1");
    settings_.set("Java_Select_Application", "com.acme.Main");
    settings_.set("Java_Application_Parameters", "-v");
    settings_.set("Java_WorkingDir", "C:\\work");
    HostRun run = runHost("dialog --confirm --vuser-type Jacada");
    EXPECT_EQ(0u, run.exitCode) << run.output;
    EXPECT_EQ("application=com.acme.Main\r\nworkingDir=C:\\work\r\nurl=\r\nparameters=-v\r\n"
              "vendorType=0\r\nvuserKind=3\r\nautType=1\r\nvendorClasses=0\r\n",
              run.output);
    EXPECT_EQ("com.acme.Main", settings_.get("Java_Application_Item_1")) << "the page saved its values";
}

TEST_F(Host, DialogWithoutApplicationIsRefused) {
    settings_.set("Java_AutType", "0");
    HostRun run = runHost("dialog --confirm");
    EXPECT_EQ(4u, run.exitCode) << run.output;
    EXPECT_EQ("refused\r\n", run.output);
    auto shown = boxes_.boxes();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("Mivett Warning", shown[0].caption);
}

}  // namespace
}  // namespace dialogtest
