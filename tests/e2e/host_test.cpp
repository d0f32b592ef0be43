// mivhost.exe record as a user runs it: a whole recording of the sample,
// and its refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/appwatch.h"
#include "host/hooksagent.h"
#include "host/processes.h"
#include "tests/e2e/e2e_fixture.h"
#include "win/handle.h"

namespace {

// The result of one runHost call. code stays -1 when the pipe or the process could not be made;
// otherwise it is the exit code the process reported. out holds all the output read from the pipe.
struct HostRun {
    int code = -1;
    std::string out;  // standard output and error together
};

// Runs mivhost.exe with the arguments, input from the file `input` (empty:
// NUL), output captured.
HostRun runHost(const std::string &arguments, DWORD timeoutMs = 120000, const std::string &input = "") {
    HostRun r;
    // Inheritable, so the child gets the pipe's write end and the input file handle.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readRaw = nullptr, writeRaw = nullptr;
    if (!CreatePipe(&readRaw, &writeRaw, &inherit, 0)) return r;
    win::Handle readEnd(readRaw), writeEnd(writeRaw);
    // The read end is taken back from inheritance, so only the write end goes to the child and the
    // read end stays with the test.
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    // Empty input opens NUL, so the child reads end of input at once.
    win::Handle in(CreateFileA(input.empty() ? "NUL" : input.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit,
                               OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in.get();
    si.hStdOutput = writeEnd.get();
    // Output and error share one pipe, so r.out interleaves both in the order the child wrote
    // them.
    si.hStdError = writeEnd.get();
    PROCESS_INFORMATION pi = {};
    std::string cmd = "\"" + testsupport::exeDir() + "\\mivhost.exe\" " + arguments;
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return r;
    win::Handle process(pi.hProcess), thread(pi.hThread);
    // The parent's copy of the write end is closed, so from here only the child writes into the
    // pipe.
    writeEnd.reset();
    char chunk[4096];
    DWORD got = 0;
    DWORD start = GetTickCount();
    // Polls rather than blocking on ReadFile. Waiting data is read first, so a child that fills
    // the pipe is not left stuck while the test waits on it. Otherwise the loop waits up to 50 ms
    // for the process to end.
    for (;;) {
        DWORD avail = 0;
        if (PeekNamedPipe(readEnd.get(), nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
            if (ReadFile(readEnd.get(), chunk, sizeof chunk, &got, nullptr) && got > 0) r.out.append(chunk, got);
            // The pipe is checked again before the process, so it is drained as long as anything
            // waits in it.
            continue;
        }
        if (WaitForSingleObject(process.get(), 50) == WAIT_OBJECT_0) {
            // After the exit, what the child wrote just before ending may still sit in the pipe.
            // This loop drains it so the tail of the output is kept.
            while (PeekNamedPipe(readEnd.get(), nullptr, 0, nullptr, &avail, nullptr) && avail > 0 &&
                   ReadFile(readEnd.get(), chunk, sizeof chunk, &got, nullptr) && got > 0) {
                r.out.append(chunk, got);
            }
            break;
        }
        // Unsigned subtraction of tick counts stays right across the counter's wraparound. With
        // the default 120000 ms, a child still running two minutes in is terminated with code 1,
        // and "(timed out)" is added to the output.
        if (GetTickCount() - start > timeoutMs) {
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), 5000);
            r.out += "\n(timed out)";
            break;
        }
    }
    // Reached after an exit or a timeout, so r.code becomes the process's own code or the
    // termination code 1, not -1.
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    r.code = static_cast<int>(code);
    return r;
}

// Wraps a value in double quotes so paths and values of several words reach mivhost as one
// argument.
std::string quoted(const std::string &s) { return "\"" + s + "\""; }

// mivhost.exe running beside the test: output to a file, input from a pipe
// that the test writes to; ended by its id when the test is done with it.
class BackgroundHost {
public:
    // Standard input is a pipe the test feeds through type, and output and error go to outFile,
    // created afresh. Returns false if the pipe or the process cannot be made.
    bool start(const std::string &arguments, const std::string &outFile) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE readRaw = nullptr, writeRaw = nullptr;
        if (!CreatePipe(&readRaw, &writeRaw, &inherit, 0)) return false;
        win::Handle readEnd(readRaw);
        // The write end is kept in input_ and made non-inheritable, so mivhost receives only the
        // read end.
        input_.reset(writeRaw);
        SetHandleInformation(input_.get(), HANDLE_FLAG_INHERIT, 0);
        win::Handle out(CreateFileA(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0,
                                    nullptr));
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = readEnd.get();
        si.hStdOutput = out.get();
        si.hStdError = out.get();
        PROCESS_INFORMATION pi = {};
        std::string cmd = "\"" + testsupport::exeDir() + "\\mivhost.exe\" " + arguments;
        if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return false;
        process_.reset(pi.hProcess);
        // Only the process handle is kept, and the thread handle is closed at once.
        CloseHandle(pi.hThread);
        return true;
    }
    // Text is written as given, with no newline added. A caller sends "\n" to press Enter.
    void type(const std::string &text) {
        DWORD written = 0;
        WriteFile(input_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    // The exit code; -1 when it has not ended within `ms` (it is then ended).
    int wait(DWORD ms) {
        // On a timeout, kill ends the process before -1 is returned, so the process does not
        // outlive the wait.
        if (WaitForSingleObject(process_.get(), ms) != WAIT_OBJECT_0) {
            kill();
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.get(), &code);
        return static_cast<int>(code);
    }
    // Ends it at once, as a crash would.
    void kill() {
        // Exit code 9 marks a forced end. The wait of up to 10 s lets the process be gone before
        // callers look at what it left.
        TerminateProcess(process_.get(), 9);
        WaitForSingleObject(process_.get(), 10000);
    }
    ~BackgroundHost() {
        // A process still running when the object goes away is killed, so a failed ASSERT leaves
        // no mivhost behind. process_ is empty when start failed before creating it.
        if (process_ && WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0) kill();
    }

private:
    // process_ is the started mivhost and input_ the write end of its standard input. Both close
    // with the object.
    win::Handle process_, input_;
};

// Waits until `done` holds, `ms` at most.
template <typename Check>
bool waitUntil(Check done, unsigned ms) {
    // done is tried before each sleep, so a condition already true returns at once. With ms = 250,
    // done is tried at 0, 100, 200 and 300 ms of waiting, and then false is returned.
    for (unsigned waited = 0; !done(); waited += 100) {
        if (waited >= ms) return false;
        Sleep(100);
    }
    return true;
}

using HostRecord = E2eTest;

TEST_F(HostRecord, RecordsTheSampleAndLeavesNoProcessBehind) {
    const int port = freePort();
    // The markers ask for a transaction start after the second recorded item and its end after the
    // fourth. --print-script puts the generated script into the output so it can be searched.
    HostRun r = runHost("record --type application --application demo.bank.BankClient --parameters " +
                    quoted("--port " + std::to_string(port) + " --pause 500") + " --output " +
                    quoted(out_.path()) + " --vm-params " + quoted(hookVmParams()) +
                    " --marker 2:start:pay --marker 4:end:pay --timeout 60 --print-script");
    ASSERT_EQ(0, r.code) << r.out;
    for (const char *expected :
         {"progress: Recording Started...", "progress: recorded item 1", "marker: section begin \"Actions\"",
          "marker: transaction start \"pay\" after 2 recorded items", "the application has ended (process ",
          "stopped after 9 recorded items", "script files:", "  Actions: ", "  extra: ", "\\serialbyte0.dat",
          "public class Actions",
          "deposit1 = bank1.deposit(openAccount1, (Money) SerialBytes.read(\"serialbyte0.dat\"));",
          "ending process "}) {
        // Each text is searched on its own, so this proves presence, not order. The order is
        // checked in the script file below.
        EXPECT_NE(std::string::npos, r.out.find(expected)) << expected << "\n" << r.out;
    }
    const std::string script = testsupport::readFile(outFile("Actions.java"));
    size_t start = script.find("qw.start_transaction(\"pay\");");
    size_t end = script.find("qw.end_transaction(\"pay\", qw.PASS);");
    ASSERT_NE(std::string::npos, start);
    ASSERT_NE(std::string::npos, end);
    // The transaction brackets the calls between the second and fourth items: the first
    // openAccount lies before the start, and the second openAccount after the end.
    EXPECT_LT(script.find("openAccount1 = bank1.openAccount"), start);
    EXPECT_LT(start, script.find("bank1.addListener"));
    EXPECT_LT(script.find("deposit1 = bank1.deposit"), end);
    EXPECT_LT(end, script.find("openAccount2 = bank1.openAccount"));
    // The host's settings are as they were; its processes ended themselves.
    EXPECT_EQ("[JavaVM:Options]\r\nJava_VM_Params=\r\n", testsupport::readFile(suite_.root() + "\\config\\mivett.ini"));
    // No descendants of the test process means mivhost and the VM it started have all exited.
    EXPECT_TRUE(host::descendantsOf(GetCurrentProcessId()).empty());
}

TEST_F(HostRecord, TypedMarkersGoInAndAnEmptyLineStops) {
    // The listener type launches nothing: what is typed is all there is.
    testsupport::writeFile(reports_.file("typed.txt"), "c typed comment\nt typed\nx what\ne typed\n\nc too late\n");
    // The input expected from typed.txt: c adds a comment, t starts a transaction, e ends it, and
    // x is reported as not understood. The empty line stops the recording, so "c too late" after
    // it must not reach the script.
    HostRun r = runHost("record --type listener --stop-on enter --output " + quoted(out_.path()), 60000,
                        reports_.file("typed.txt"));
    ASSERT_EQ(0, r.code) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("typed line not understood")) << r.out;
    const std::string script = testsupport::readFile(outFile("Actions.java"));
    size_t comment = script.find("// typed comment");
    size_t start = script.find("qw.start_transaction(\"typed\");");
    size_t end = script.find("qw.end_transaction(\"typed\", qw.PASS);");
    ASSERT_NE(std::string::npos, comment) << script;
    // The typed lines land inside the action method, in the order they were typed.
    EXPECT_LT(script.find("public int action()"), comment);
    EXPECT_LT(comment, start);
    EXPECT_LT(start, end);
    EXPECT_LT(end, script.find("}//end of action"));
    EXPECT_EQ(std::string::npos, script.find("too late"));
}

TEST_F(HostRecord, RefusalsArePrintedWithTheirBoxes) {
    DeleteFileA((classesDir() + "\\protocol.hooks").c_str());
    struct Case {
        const char *name;
        std::string arguments;
        int code;
        const char *expected;
    } cases[] = {
        {"no type", "record --output " + quoted(out_.path()), 2, "--type is required"},
        {"bad marker", "record --type listener --output x --marker 1:kiss:x", 2, "a marker is AFTER:KIND:TEXT"},
        {"no support classes", "record --type application --application a.B --output " + quoted(out_.path()), 4,
         "message box \"Error\": The classpath is empty or doesn't contain brannel classes."},
        {"help", "record --help", 0, "--marker AFTER:KIND:TEXT"},
    };
    // Argument errors are expected to exit with 2, a refused start with 4, and --help with 0 plus
    // its usage text.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostRun r = runHost(c.arguments, 60000);
        EXPECT_EQ(c.code, r.code) << r.out;
        EXPECT_NE(std::string::npos, r.out.find(c.expected)) << r.out;
    }
    // The application case is run again to check that the start's refusal code is printed as well
    // as its message box.
    HostRun refused = runHost("record --type application --application a.B --output " + quoted(out_.path()), 60000);
    EXPECT_NE(std::string::npos, refused.out.find("Inspector_StartRecord refused (-1)")) << refused.out;
}

TEST_F(HostRecord, ASecondRecordingFromTheSameSuiteIsRefused) {
    testsupport::TempDir otherOut;
    HostRun first;
    // The first recording runs on a thread because runHost blocks until its process ends.
    // --timeout 10 bounds how long it holds the suite.
    std::thread running([&] { first = runHost("record --type listener --timeout 10 --output " + quoted(out_.path()), 120000); });
    // The first holds the suite once its log server runs (the sections exist).
    for (int i = 0; i < 600 && !testsupport::fileExists(outFile("code.jc")); ++i) Sleep(100);
    HostRun second = runHost("record --type listener --timeout 1 --output " + quoted(otherOut.path()), 60000);
    running.join();
    EXPECT_EQ(4, second.code) << second.out;
    EXPECT_NE(std::string::npos, second.out.find("mivhost record: another recording runs from the suite folder"))
        << second.out;
    EXPECT_FALSE(testsupport::fileExists(otherOut.file("code.jc"))) << "the refused run touched the recording";
    EXPECT_EQ(0, first.code) << first.out;
    // Once the first has ended, the suite is free again.
    HostRun third = runHost("record --type listener --timeout 1 --output " + quoted(otherOut.path()), 60000);
    EXPECT_EQ(0, third.code) << third.out;
}

TEST_F(HostRecord, StopOnEnterEndsTheVmItStarted) {
    const int port = freePort();
    BackgroundHost host;
    // --pause 4000 leaves long gaps between the sample's calls, so Enter arrives while the VM
    // still runs.
    ASSERT_TRUE(host.start("record --type application --application demo.bank.BankClient --parameters " +
                               quoted("--port " + std::to_string(port) + " --pause 4000") + " --output " +
                               quoted(out_.path()) + " --vm-params " + quoted(hookVmParams()) +
                               " --stop-on enter --timeout 120",
                           reports_.file("enter.txt")));
    // The user presses Enter while the application runs with the hooks.
    host::ApplicationWatch watch(out_.path());
    // The watch on the output folder must show a process id that has not ended before Enter is
    // typed. Up to 90 s are allowed for the VM to start.
    ASSERT_TRUE(waitUntil([&] { return !watch.ended() && watch.processId() != 0; }, 90000))
        << testsupport::readFile(reports_.file("enter.txt"));
    vmProcess_ = watch.processId();
    ASSERT_TRUE(host::processRuns(vmProcess_));
    host.type("\n");
    // A clean exit within 120 s is required; otherwise wait kills mivhost and returns -1.
    ASSERT_EQ(0, host.wait(120000)) << testsupport::readFile(reports_.file("enter.txt"));
    const std::string out = testsupport::readFile(reports_.file("enter.txt"));
    // The id taken before Enter must no longer run, and mivhost's output must name that same id as
    // the VM it ended.
    EXPECT_FALSE(host::processRuns(vmProcess_)) << "the recorded VM outlived mivhost\n" << out;
    EXPECT_NE(std::string::npos, out.find("ending the recorded VM, process " + std::to_string(vmProcess_))) << out;
}

// mivhost ended while it records leaves the recording properties, the key
// and its change of the host settings; the next recording takes them away,
// and says so. A value the user set in between is the user's and stays.
TEST_F(HostRecord, TheNextRecordingUndoesWhatAnEndedOneLeft) {
    const std::string mivett = suite_.root() + "\\config\\mivett.ini";
    // "(none)" is returned when the key is absent, which tells an absent key apart from an empty
    // value.
    auto vmParams = [&] {
        char value[512] = "";
        GetPrivateProfileStringA("JavaVM:Options", "Java_VM_Params", "(none)", value, sizeof value, mivett.c_str());
        return std::string(value);
    };
    struct Case {
        const char *name;
        const char *userValueAfterCrash;  // null: the user changes nothing
        const char *expected;             // Java_VM_Params after the next recording
        const char *said;
    } cases[] = {
        {"untouched", nullptr, "-Dmine=1", "was still set by a recording that was ended before it could put it back: "
                                           "put back to \"-Dmine=1\""},
        {"changed by the user", "-Dchanged=2", "-Dchanged=2", "was changed after a recording that was ended"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the user's value -Dmine=1, which the killed recording changes to
        // hold -Dset=1.
        writeHostSettings("-Dmine=1");
        testsupport::TempDir killedOut, nextOut;
        BackgroundHost killed;
        ASSERT_TRUE(killed.start("record --type listener --timeout 120 --vm-params -Dset=1 --output " +
                                     quoted(killedOut.path()),
                                 reports_.file("killed.txt")));
        // The key file shows that the recording is under way. Killing only then leaves both
        // jrecord files and the changed setting behind, as the three ASSERTs below confirm.
        ASSERT_TRUE(waitUntil([&] { return testsupport::fileExists(jrecordKey()); }, 60000))
            << testsupport::readFile(reports_.file("killed.txt"));
        killed.kill();
        ASSERT_TRUE(testsupport::fileExists(jrecordIni()));
        ASSERT_TRUE(testsupport::fileExists(jrecordKey()));
        ASSERT_NE(std::string::npos, vmParams().find("-Dset=1")) << vmParams();
        // The second case mimics an edit by the user between the crash and the next recording, and
        // that value must survive.
        if (c.userValueAfterCrash) {
            WritePrivateProfileStringA("JavaVM:Options", "Java_VM_Params", c.userValueAfterCrash, mivett.c_str());
        }

        // A listener recording with --timeout 1 is enough for the cleanup of what the killed one
        // left.
        HostRun next = runHost("record --type listener --timeout 1 --output " + quoted(nextOut.path()), 60000);
        ASSERT_EQ(0, next.code) << next.out;
        EXPECT_NE(std::string::npos, next.out.find(c.said)) << next.out;
        EXPECT_EQ(c.expected, vmParams());
        // No mivhost:Recording section may remain in mivett.ini once the cleanup has run.
        EXPECT_EQ(std::string::npos, testsupport::readFile(mivett).find("mivhost:Recording"))
            << testsupport::readFile(mivett);
        // The cleanup is also logged in recording.asc of the new output folder.
        EXPECT_NE(std::string::npos,
                  testsupport::readFile(nextOut.file("recording.asc"))
                      .find("Removed jrecord.ini and jrecord.key of "))
            << testsupport::readFile(nextOut.file("recording.asc"));
        EXPECT_FALSE(testsupport::fileExists(jrecordIni()));
        EXPECT_FALSE(testsupport::fileExists(jrecordKey()));
    }
}

}  // namespace

namespace {

// The parent of a host program, from its /proc/<n>/stat line: the name may
// hold blanks and parentheses.
TEST(HostProcesses, ParentFromStatLine) {
    struct Case {
        const char *line;
        unsigned long parent;
    } cases[] = {{"4242 (java) S 4100 4242 4100 0 -1", 4100},
                 {"77 (a b) c) R 12 77", 12},
                 {"9 ((sd-pam)) S 1 9", 1},
                 {"9 (cut", 0},
                 {"", 0}};
    // The cases expect the name to end at the last ')', so blanks and parentheses inside it are
    // passed over: "(a b) c)" gives 12. A line with no closing parenthesis, or an empty line,
    // gives 0.
    for (const Case &c : cases) EXPECT_EQ(c.parent, host::parentInStat(c.line)) << c.line;
}

// The option mivhost record adds: the suite's qwhooks.jar as the VM (a
// program of the host system under Wine) sees it; a blank in the path is
// quoted. Parameters that name an agent keep theirs.
TEST_F(HostRecord, HooksAgentOptionNamesTheSuitesJarAsTheVmSeesIt) {
    // The jar holds three known letters, so the path in the option can be checked by reading it
    // back.
    testsupport::writeFile(classesDir() + "\\qwhooks.jar", "jar");
    const std::string option = host::hooksAgentOption();
    // The option must begin with -javaagent: and an absolute path with forward slashes.
    ASSERT_EQ(0u, option.find("-javaagent:/")) << option;
    const std::string path = option.substr(std::strlen("-javaagent:"));
    EXPECT_EQ(path.size() - std::strlen("/classes/qwhooks.jar"), path.rfind("/classes/qwhooks.jar")) << path;
    // Wine maps the host's root to drive Z:, so prefixing Z: and turning slashes into backslashes
    // gives the Windows path of the same file. Reading "jar" there proves that both paths name it.
    std::string windows = "Z:" + path;
    for (char &c : windows) c = c == '/' ? '\\' : c;
    EXPECT_EQ("jar", testsupport::readFile(windows)) << windows;

    struct Case {
        const char *params;
        bool namesAgent;
    } cases[] = {{"", false},
                 {"-cp app.jar -Dx=1", false},
                 {"-javaagent:/opt/other.jar -cp app.jar", true},
                 {"-cp app.jar -agentlib:jdwp=transport=dt_socket", true},
                 {"-agentpath:/opt/libprof.so", true}};
    // namesJavaAgent is expected to be true when -javaagent:, -agentlib: or -agentpath: appears
    // anywhere in the parameters, and false otherwise, including for empty parameters.
    for (const Case &c : cases) EXPECT_EQ(c.namesAgent, host::namesJavaAgent(c.params)) << c.params;
}

}  // namespace
