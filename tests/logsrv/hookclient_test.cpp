// hookclient.exe run as a child process against a real server, and the
// reading of the log server address from a recording properties file.
#include "tests/logsrv/logsrv_fixture.h"

#include <windows.h>

#include "hooks/client/recordingprops.h"
#include "tests/support/testsupport.h"
#include "win/handle.h"

namespace logsrvtest {
namespace {

using testsupport::TempDir;

struct ChildRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;  // standard output with CRs removed
};

// Runs hookclient.exe with `arguments`, standard output (and error) captured.
ChildRun runHookClient(const std::string &arguments) {
    ChildRun run;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
    win::Handle reader(readEnd), writer(writeEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string command = "\"" + testsupport::exeDir() + "\\hookclient.exe\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi;
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return run;
    win::Handle process(pi.hProcess), thread(pi.hThread);
    writer.reset();
    char buffer[4096];
    DWORD got;
    while (ReadFile(reader.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        for (DWORD i = 0; i < got; ++i)
            if (buffer[i] != '\r') run.out += buffer[i];
    }
    WaitForSingleObject(process.get(), 10000);
    GetExitCodeProcess(process.get(), &run.exitCode);
    return run;
}

// A script exercising the escapes, a null argument, an empty line and a CRLF line end.
const char kScript[] =
    "CODE\tline\\none\\ttab\\\\back\\q\n"
    "\n"
    "UNIQUE\t\\0\tk\t\n"
    "BYTES\ta\\r\\nb\\\\\r\n"
    "MULTI\n";

TEST_F(LogServerTest, HookClientSendsTheScriptAndPrintsTheReplies) {
    TempDir dir;
    std::string script = dir.file("script.txt"), ini = dir.file("jrecord.ini");
    ASSERT_TRUE(testsupport::writeFile(script, kScript));
    ASSERT_TRUE(testsupport::writeFile(ini, "[RecordingTabProps]\r\nProtocol=RMI\r\nLogServer=" + address_ + "\r\n"));
    const std::string expectedOut = "re:CODE\nre:UNIQUE\na\\r\\nb\\\\\nre:MULTI\n";
    for (const std::string &where : {"--server " + address_, "--ini \"" + ini + "\""}) {
        SCOPED_TRACE(where);
        resetRecorder();
        ChildRun run = runHookClient(where + " \"" + script + "\"");
        EXPECT_EQ(run.exitCode, 0u) << run.out;
        EXPECT_EQ(run.out, expectedOut);
        auto seen = recorded();
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(seen[0].type, "CODE");
        EXPECT_EQ(seen[0].args, (std::vector<Arg>{std::string("line\none\ttab\\back\\q")}));
        EXPECT_EQ(seen[1].type, "UNIQUE");
        EXPECT_EQ(seen[1].args, (std::vector<Arg>{std::nullopt, std::string("k"), std::string()}));
        EXPECT_EQ(seen[2].args, (std::vector<Arg>{std::string("a\r\nb\\")}));
        EXPECT_EQ(seen[3].type, "MULTI");
        EXPECT_EQ(seen[3].count, 0);
    }
}

TEST_F(LogServerTest, HookClientExitCodes) {
    TempDir dir;
    std::string script = dir.file("script.txt"), nullType = dir.file("nulltype.txt");
    ASSERT_TRUE(testsupport::writeFile(script, "CODE\tx\n"));
    ASSERT_TRUE(testsupport::writeFile(nullType, "CODE\n\\0\tx\n"));
    ASSERT_TRUE(testsupport::writeFile(dir.file("nokey.ini"), "[RecordingTabProps]\r\nProtocol=RMI\r\n"));
    const std::string closedPort = "127.0.0.1:" + std::to_string(unusedPort());
    const struct {
        std::string arguments;
        DWORD exitCode;
        const char *outContains;
    } cases[] = {
        {"--help", 0, "usage: hookclient.exe"},
        {"", 2, "usage"},
        {"\"" + script + "\"", 2, "either --server or --ini"},
        {"--server " + address_, 2, "no SCRIPT"},
        {"--server " + address_ + " --ini x.ini \"" + script + "\"", 2, "either --server or --ini"},
        {"--ini \"" + dir.file("nokey.ini") + "\" \"" + script + "\"", 2, "gives no LogServer"},
        {"--server " + address_ + " \"" + dir.file("missing.txt") + "\"", 2, "cannot read"},
        {"--server " + address_ + " \"" + nullType + "\"", 2, "line 2: the message type cannot be null"},
        {"--server " + closedPort + " \"" + script + "\"", 1, "cannot connect"},
        {"--server nonsense \"" + script + "\"", 1, "not an address"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        ChildRun run = runHookClient(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
        EXPECT_NE(run.out.find(c.outContains), std::string::npos) << run.out;
    }
}

TEST(RecordingProps, LogServerAddressFromIni) {
    TempDir dir;
    const std::string longValue = "host-" + std::string(600, 'h') + ":7001";
    const struct {
        const char *name;
        const char *content;  // null: no file
        std::string expected;
    } cases[] = {
        {"present", "[RecordingTabProps]\r\nUserDirectory=C:\\\\x\\\\\r\nLogServer=127.0.0.1:7003\r\n", "127.0.0.1:7003"},
        {"other section only", "[Other]\r\nLogServer=127.0.0.1:7003\r\n", ""},
        {"key missing", "[RecordingTabProps]\r\nProtocol=RMI\r\n", ""},
        {"no file", nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file(std::string(c.name) + ".ini");
        if (c.content) {
            ASSERT_TRUE(testsupport::writeFile(path, c.content));
        }
        EXPECT_EQ(hookclient::logServerAddressFromIni(path), c.expected);
    }
    // A value longer than the first buffer comes back whole.
    std::string path = dir.file("long.ini");
    ASSERT_TRUE(testsupport::writeFile(path, "[RecordingTabProps]\r\nLogServer=" + longValue + "\r\n"));
    EXPECT_EQ(hookclient::logServerAddressFromIni(path), longValue);
}

}  // namespace
}  // namespace logsrvtest
