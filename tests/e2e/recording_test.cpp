// Whole recordings of the sample application in a real VM: the hooks read
// jrecord.ini, reach the log server and record the sample's remote calls;
// the markers go in between; the stop undoes what the start changed; the
// script is kept for the javac check (compile and replay outside Wine).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companion/spawnhook.h"
#include "core/state.h"
#include "hooks/client/logclient.h"
#include "hooks/client/recordingprops.h"
#include "tests/e2e/e2e_fixture.h"

namespace {

enum Road { HookLibrary, Direct, Listener, DirectAfterNetscape };

struct RoadCase {
    const char *name;
    Road road;
};

// Scripts of an earlier run are not checked again.
class ScriptsCleaner : public ::testing::Environment {
public:
    void SetUp() override {
        std::string dir = buildValue("MIV_E2E_SCRIPTS");
        if (!dir.empty()) testsupport::removeTree(dir);
    }
};
::testing::Environment *const g_cleaner = ::testing::AddGlobalTestEnvironment(new ScriptsCleaner);

// Where the script goes for the javac check, with the port its replay uses.
void keepForReplay(const std::string &name, const std::string &script, int port) {
    std::string dir = buildValue("MIV_E2E_SCRIPTS");
    ASSERT_FALSE(dir.empty()) << "MIV_E2E_SCRIPTS is not set";
    dir += "\\" + name;
    testsupport::makeDirs(dir);
    ASSERT_TRUE(CopyFileA(script.c_str(), (dir + "\\Actions.java").c_str(), FALSE));
    // The values the script reads back lie beside it.
    const std::string folder = script.substr(0, script.find_last_of('\\') + 1);
    for (int i = 0;; ++i) {
        const std::string name = "serialbyte" + std::to_string(i) + ".dat";
        if (!testsupport::fileExists(folder + name)) break;
        ASSERT_TRUE(CopyFileA((folder + name).c_str(), (dir + "\\" + name).c_str(), FALSE));
    }
    testsupport::writeFile(dir + "\\port.txt", std::to_string(port));
}

// The texts in this order in `text`; names the first that is missing or
// out of place.
::testing::AssertionResult inOrder(const std::string &text, const std::vector<std::string> &parts) {
    size_t at = 0;
    for (const std::string &p : parts) {
        size_t found = text.find(p, at);
        if (found == std::string::npos) {
            return ::testing::AssertionFailure() << "missing or out of order: " << p << "\n" << text;
        }
        at = found + p.size();
    }
    return ::testing::AssertionSuccess();
}

class Recording : public E2eTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    // The Netscape recording before a Java one: its launch sets the
    // interception for the rest of the process.
    void recordNetscapeProbe() {
        std::string netscape = copyProbe(reports_.path(), "netscape.exe");
        prepare(3, netscape, "", "http://127.0.0.1/page.html");
        ASSERT_EQ(0, Inspector_StartRecord());
        ASSERT_EQ(0, Inspector_StopRecord());
        Sleep(500);  // the probe reports and ends
        auto probes = fileLines(reports_.file("probes.txt"));
        ASSERT_EQ(1u, probes.size());
        EXPECT_NE(std::string::npos, probes[0].find("page.html")) << probes[0];
    }

    // The listener type launches nothing: the user starts the VM with the
    // hooks; it inherits the class path that the start set.
    void startVmAsTheUser(int port) {
        std::string cmd = "java.exe " + hookVmParams() + " demo.bank.BankClient --port " + std::to_string(port) +
                          " --pause 800";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                                   out_.path().c_str(), &si, &pi));
        if (pi.hProcess) CloseHandle(pi.hProcess);
        if (pi.hThread) CloseHandle(pi.hThread);
    }
};

TEST_P(Recording, SampleRecordedWithMarkersAndEverythingUndoneByTheStop) {
    const RoadCase c = GetParam();
    const bool hookLibrary = c.road == HookLibrary;
    ASSERT_FALSE(qwhooksJar().empty() || bankJar().empty()) << "the build gives no Java parts";
    writeJprops(hookLibrary);
    writeHostSettings(c.road == Listener ? "" : hookVmParams());
    if (!hookLibrary) registerJdk("17");
    if (c.road == DirectAfterNetscape) recordNetscapeProbe();
    const int spawnsBefore = [] {
        HMODULE h = GetModuleHandleA("spawnhook.dll");
        auto count = h ? reinterpret_cast<int (*)()>(reinterpret_cast<void *>(GetProcAddress(h, "SpawnhookGetSpawnCount")))
                       : nullptr;
        return count ? count() : 0;
    }();
    const std::string paramsBefore = runtimeParams();
    const std::string pathBefore = buildValue("PATH");
    const std::string shimsBefore = testsupport::readFile(reports_.file("shims.txt"));

    const int port = freePort();
    ASSERT_NE(0, port);
    s_items = 0;
    prepare(c.road == Listener ? 5 : 1, "demo.bank.BankClient", "--port " + std::to_string(port) + " --pause 800");
    ASSERT_EQ(0, Inspector_StartRecord());
    marker(1, "Actions");

    // While recording: the properties for the hooks, the class path, the
    // hook window of hook-library mode (found by its class: its procedure
    // answers every message itself, so it never takes its title); the
    // start's own variables are gone.
    ASSERT_TRUE(testsupport::fileExists(jrecordIni()));
    const std::string server = hookclient::logServerAddressFromIni(jrecordIni());
    EXPECT_FALSE(server.empty());
    const std::string secret = pluginState().logServerSecret;
    EXPECT_EQ(64u, secret.size());
    EXPECT_EQ(secret + "\r\n", testsupport::readFile(jrecordKey()));
    EXPECT_NE("", buildValue("classpath"));
    EXPECT_EQ("", buildValue("_CLASSLOAD_HOOK"));
    EXPECT_EQ("", buildValue("_JAVA_OPTIONS"));
    EXPECT_EQ(hookLibrary, FindWindowA("HookJVMWnd", nullptr) != nullptr);
    if (c.road == Listener) startVmAsTheUser(port);

    // Markers where the user gives them: after the first, second, fourth
    // and fifth recorded call (the sample pauses 800 ms between calls).
    ASSERT_TRUE(waitForItems(1, 60000)) << "no recorded call arrived";
    marker(3, "open");
    ASSERT_TRUE(waitForItems(2, 20000));
    marker(4, "open");
    ASSERT_TRUE(waitForItems(4, 20000));
    marker(6, "paid");
    ASSERT_TRUE(waitForItems(5, 20000));
    marker(0, "two accounts");
    ASSERT_TRUE(waitForVmEnd(30000)) << testsupport::readFile(outFile("hook.log"));
    // Eight calls of the bank, and the unexport of its listener.
    EXPECT_EQ(9, items());
    marker(2, "Actions");

    ASSERT_EQ(0, Inspector_StopRecord());
    // What the start set up for the recorded VM, the stop undoes.
    EXPECT_FALSE(testsupport::fileExists(jrecordIni()));
    EXPECT_FALSE(testsupport::fileExists(jrecordKey()));
    EXPECT_EQ("", buildValue("classpath"));
    EXPECT_EQ(nullptr, FindWindowA("HookJVMWnd", nullptr));
    hookclient::LogClient client;
    EXPECT_FALSE(client.connect(server)) << "the log server still listens at " << server;
    EXPECT_EQ(paramsBefore, runtimeParams());
    // Not undone: the direct launch adds the suite's program folder to PATH.
    const std::string bin = suite_.root() + "\\bin";
    if (c.road == Direct || c.road == DirectAfterNetscape) {
        EXPECT_NE(std::string::npos, buildValue("PATH").find(bin)) << buildValue("PATH");
    } else {
        EXPECT_EQ(pathBefore, buildValue("PATH"));
    }
    const std::string log = testsupport::readFile(outFile("rec.asc"));
    EXPECT_EQ(c.road == Listener, log.find("Launch Application  : <Unspecified!>") != std::string::npos) << log;
    EXPECT_TRUE(boxes_.boxes().empty()) << boxes_.boxes()[0].caption << ": " << boxes_.boxes()[0].text;
    // Kept: part of the script.
    for (const char *kept : {"empty.jc", "jprops.ini", "protocol.hooks.log", "user.hooks.log"}) {
        EXPECT_TRUE(testsupport::fileExists(outFile(kept))) << kept;
    }

    // Who the hook libraries reached: under Wine only the command
    // interpreter is a Windows process; the VM is a program of the host.
    std::string shims = testsupport::readFile(reports_.file("shims.txt")).substr(shimsBefore.size());
    if (hookLibrary) {
        EXPECT_NE(std::string::npos, shims.find("jvmshim.dll loaded into C:\\windows\\system32\\cmd.exe")) << shims;
    }
    if (c.road == DirectAfterNetscape) {
        EXPECT_NE(std::string::npos, shims.find("netshim.dll loaded into C:\\windows\\system32\\cmd.exe")) << shims;
        HMODULE h = GetModuleHandleA("spawnhook.dll");
        ASSERT_TRUE(h);
        auto count = reinterpret_cast<int (*)()>(reinterpret_cast<void *>(GetProcAddress(h, "SpawnhookGetSpawnCount")));
        EXPECT_EQ(spawnsBefore + 1, count());
    }
    if (c.road == Direct || c.road == Listener) {
        EXPECT_EQ("", shims);
    }

    ASSERT_EQ(0, Inspector_CodeGen());
    const std::string script = testsupport::readFile(outFile("Actions.java"));
    const std::string lookup =
        "bank1 = (Bank) Naming.lookup(\"rmi://127.0.0.1:" + std::to_string(port) + "/bank\");";
    EXPECT_TRUE(inOrder(script, {"import qwapi.qw;", "import java.rmi.Naming;", "import demo.bank.Bank;",
                                 "import demo.bank.BankListener;", "import demo.bank.Money;", "public class Actions",
                                 "public int init()", "public int action()", lookup,
                                 "qw.start_transaction(\"open\");", "openAccount1 = bank1.openAccount(\"Alice\");",
                                 "qw.end_transaction(\"open\", qw.PASS);",
                                 "bankListenerCallback1 = new BankListenerCallback();",
                                 "bank1.addListener(bankListenerCallback1);",
                                 "deposit1 = bank1.deposit(openAccount1, (Money) SerialBytes.read(\"serialbyte0.dat\"));",
                                 "qw.rendezvous(\"paid\");",
                                 "openAccount2 = bank1.openAccount(\"Bob\");", "// two accounts",
                                 "transfer1 = bank1.transfer(openAccount1, openAccount2, 75L);",
                                 "balance1 = bank1.balance(openAccount1);", "bank1.close();", "}//end of action",
                                 "public int end()", "private Bank bank1;", "private int openAccount1;",
                                 "class BankListenerCallback extends UnicastRemoteObject implements BankListener {",
                                 "public void balanceChanged(int arg0, long arg1) {", "static class SerialBytes {"}));
    // The value object, saved at the call; the server's calls back into the
    // client's listener are no lines of the client.
    EXPECT_TRUE(testsupport::fileExists(outFile("serialbyte0.dat")));
    EXPECT_EQ(std::string::npos, script.find("balanceChanged(1001")) << script;
    EXPECT_NE(std::string::npos, script.find("Code generated by qwhooks 1.0 (Java ")) << "the hooks' BUILD-INFO";
    keepForReplay(c.name, outFile("Actions.java"), port);
}

INSTANTIATE_TEST_SUITE_P(Roads, Recording,
                         ::testing::Values(RoadCase{"hooklibrary", HookLibrary}, RoadCase{"direct", Direct},
                                           RoadCase{"listener", Listener},
                                           // Last: the interception stays on for the process.
                                           RoadCase{"spawnhook", DirectAfterNetscape}),
                         [](const ::testing::TestParamInfo<RoadCase> &i) { return std::string(i.param.name); });

}  // namespace
