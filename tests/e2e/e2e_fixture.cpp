/*
 * Supplies end-to-end recording tests with build paths taken from environment variables, a free
 * loopback port, copies of a probe program and the E2eTest fixture. The constructor fills the
 * suite's classes folder, jprops.ini and host settings and hides any registered Java; prepare()
 * then drives the plug-in's Initialize and SetOption entry points before a test starts recording.
 * Progress notifications with an empty text are counted in the static s_items, which
 * waitForItems() polls. TearDown() finds the recorded VM's process id through the output folder's
 * watch, waits for it to end, then ends every remaining descendant process.
 */
#include "tests/e2e/e2e_fixture.h"

#include <winsock2.h>

#include <vector>

#include "host/appwatch.h"
#include "host/processes.h"
#include "win/env.h"

// Static because onProgress is handed to the plug-in as a plain function with no object; each
// constructor resets it to 0.
std::atomic<int> E2eTest::s_items{0};

std::string buildValue(const char *name) { return win::environmentVariable(name); }

namespace {

// For example "C:/jdk/bin" becomes "C:\\jdk\\bin" before it is put in front of PATH.
std::string windowsSlashes(std::string path) {
    for (char &c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

std::string pathWithJava() {
    // Java's folder comes first, so its java.exe is found before any other on the inherited PATH.
    return javaBinDir() + ";" + win::environmentVariable("PATH");
}

}  // namespace

std::string javaBinDir() { return windowsSlashes(buildValue("MIV_JAVA_BIN")); }
std::string qwhooksJar() { return buildValue("MIV_QWHOOKS_JAR"); }
std::string bankJar() { return buildValue("MIV_BANK_JAR"); }

std::string hookVmParams() { return "-javaagent:" + qwhooksJar() + " -cp " + bankJar(); }

// Binding to port 0 lets the system choose an unused port, read back with getsockname. The socket
// is closed before returning, so nothing holds the port afterwards. The result is 0 when bind
// fails.
int freePort() {
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
        int len = sizeof a;
        getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
        port = ntohs(a.sin_port);
    }
    closesocket(s);
    WSACleanup();
    return port;
}

std::string copyProbe(const std::string &dir, const char *name) {
    std::string target = dir + "\\" + name;
    // FALSE lets the copy overwrite an existing file; a failed copy is not reported, and the
    // target path is returned either way.
    CopyFileA((testsupport::exeDir() + "\\launchprobe.exe").c_str(), target.c_str(), FALSE);
    return target;
}

int E2eTest::onProgress(int, const char *text) {
    // Only an empty, non-null text counts as one recorded item; every other notification is
    // ignored.
    if (text && !*text) ++s_items;
    return 0;
}

// Members are built in declaration order and reports_ is declared before shimReport_ and
// probeReport_, so reports_.file() already names a real folder here.
E2eTest::E2eTest()
    : path_("PATH", pathWithJava().c_str()),
      shimReport_("QW_SHIM_REPORT", reports_.file("shims.txt").c_str()),
      probeReport_("LAUNCH_PROBE_REPORT", reports_.file("probes.txt").c_str()) {
    const std::string built = testsupport::exeDir() + "\\..\\classes\\";
    for (const char *hooks : {"protocol.hooks", "user.hooks"}) {
        CopyFileA((built + hooks).c_str(), (classesDir() + "\\" + hooks).c_str(), FALSE);
    }
    writeJprops(true);
    writeHostSettings("");
    // No Java registered unless the test registers one.
    reg_.hide(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Development Kit", "CurrentVersion");
    reg_.hide(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Runtime Environment", "CurrentVersion");
    // The counter is static and outlives each test, so it is cleared for every new fixture.
    s_items = 0;
}

E2eTest::~E2eTest() {
    Inspector_RegisterProgressNotification(nullptr, 0);
    Inspector_Shutdown();
}

void E2eTest::TearDown() {
    // Every process that the recording started, ended by its id: the VM
    // (a program of the host system under Wine) once it has had time to
    // end by itself, then the Windows processes below this one.
    if (!vmProcess_) {
        // When waitForVmEnd never ran, the watch is read once for the VM's id; an id of 0 skips
        // all waiting for the VM.
        host::ApplicationWatch watch(out_.path());
        watch.ended();
        vmProcess_ = watch.processId();
    }
    // Up to 100 polls of 100 ms, about ten seconds, for the VM to end by itself.
    for (int i = 0; i < 100 && vmProcess_ && host::processRuns(vmProcess_); ++i) Sleep(100);
    if (vmProcess_ && host::processRuns(vmProcess_)) {
        ADD_FAILURE() << "the recorded VM " << vmProcess_ << " did not end by itself";
        EXPECT_TRUE(host::endHostProgram(vmProcess_));
    }
    for (const host::ProcessInfo &p : host::descendantsOf(GetCurrentProcessId())) {
        EXPECT_TRUE(host::endProcess(p.id)) << p.name << " " << p.id;
    }
    EXPECT_TRUE(host::descendantsOf(GetCurrentProcessId()).empty());
}

void E2eTest::writeJprops(bool hookLibraryMode, const std::string &extra) {
    // Every line ends in CR LF; `extra` is inserted as is before [Debug], so it must bring its own
    // line ends. With hookLibraryMode true the line reads "UseDllHook=1".
    suite_.writeJprops(std::string("[Recorder]\r\nRecordThinkTime=1\r\nUseQwApi=1\r\nMaxLengthOfMethod=3000\r\n") +
                       "UseDllHook=" + (hookLibraryMode ? "1" : "0") + "\r\n" + extra +
                       "[Debug]\r\nRecorderLogLevel=Brief\r\n");
}

void E2eTest::writeHostSettings(const std::string &vmParams) {
    // Rewrites the whole file, so Java_VM_Params is the only key left in the section.
    testsupport::writeFile(suite_.root() + "\\config\\mivett.ini",
                           "[JavaVM:Options]\r\nJava_VM_Params=" + vmParams + "\r\n");
}

void E2eTest::registerJdk(const char *version) {
    reg_.setString(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Development Kit", "CurrentVersion", version);
}

void E2eTest::prepare(int autType, const std::string &application, const std::string &parameters,
                      const std::string &url) {
    ASSERT_EQ(0, Inspector_Initialize());
    Inspector_RegisterProgressNotification(&E2eTest::onProgress, 0);
    std::string out = outputDirWithSlash();
    // The entry points take non-const char pointers, so each value sits in a local string passed
    // as &s[0]; the locals live until prepare returns.
    ASSERT_EQ(0, Inspector_SetOption(OPT_OUTPUT_DIR, &out[0]));
    StartRecInfo record = {};
    std::string app = application, dir = out_.path(), u = url, params = parameters;
    record.application = &app[0];
    record.workingDir = &dir[0];
    record.url = &u[0];
    record.parameters = &params[0];
    record.vuserKind = 1;
    record.autType = autType;
    ASSERT_EQ(0, Inspector_SetOption(OPT_START_REC_INFO, &record));
    // This name gives the rec.asc log in the output folder that the failure tests read.
    char logName[] = "rec";
    ASSERT_EQ(0, Inspector_SetOption(OPT_LOG_NAME, logName));
}

bool E2eTest::waitForItems(int n, unsigned ms) {
    // Polls every 20 ms; `waited` counts only the sleeps, so ms = 100 allows five sleeps before
    // false.
    for (unsigned waited = 0; s_items.load() < n; waited += 20) {
        if (waited >= ms) return false;
        Sleep(20);
    }
    return true;
}

void E2eTest::marker(int kind, const char *text) {
    std::string writable = text;
    EXPECT_EQ(0, Inspector_WriteMarker(&writable[0], kind)) << text;
}

bool E2eTest::waitForVmEnd(unsigned ms) {
    host::ApplicationWatch watch(out_.path());
    // Keeps the last non-zero process id seen, so TearDown can end the VM even when this wait
    // times out.
    for (unsigned waited = 0;; waited += 100) {
        bool ended = watch.ended();
        if (watch.processId()) vmProcess_ = watch.processId();
        if (ended) return true;
        if (waited >= ms) return false;
        Sleep(100);
    }
}

std::string E2eTest::runtimeParams() {
    char buf[4096] = "";
    DWORD size = sizeof buf;
    // RRF_RT_REG_SZ accepts only string values; a missing value, one of another type or one longer
    // than the 4096-byte buffer all give "(none)".
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\JavaSoft\\Java Plug-in", "Java Runtime Parameters",
                     RRF_RT_REG_SZ, nullptr, buf, &size) != ERROR_SUCCESS) {
        return "(none)";
    }
    return buf;
}
