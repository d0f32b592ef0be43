// The plug-in under faulty hooks and a slow host: a message whose handling
// fails, a full uniqueness registry, host callbacks that do not come back,
// a second log name, a deep output folder.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "companion/logsrv32.h"
#include "core/state.h"
#include "plugin/exports.h"
#include "sink/handler.h"
#include "sink/hostcalls.h"
#include "sink/registry.h"
#include "tests/sink/plugin_fixture.h"
#include "win/handle.h"

namespace {

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// What the probe throws for the message type "CODE".
enum class Fault { None, OutOfMemory, Runtime, NotAnException };
Fault g_fault = Fault::None;

void throwingProbe(const char *type) {
    if (std::string(type) != "CODE") return;
    switch (g_fault) {
    case Fault::OutOfMemory: throw std::bad_alloc();
    case Fault::Runtime: throw std::runtime_error("section table broken");
    case Fault::NotAnException: throw 42;
    case Fault::None: break;
    }
}

// An event that a test sets, reset at first.
struct Event {
    win::Handle h{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    void set() { SetEvent(h.get()); }
    bool wait(DWORD ms) { return WaitForSingleObject(h.get(), ms) == WAIT_OBJECT_0; }
};

}  // namespace

class FaultsTest : public PluginTest {
protected:
    void TearDown() override {
        setHandlerProbeForTests(nullptr);
        setRegistryLimit(kDefaultRegistryLimit);
        setBoxShowerForTests(nullptr);
        PluginTest::TearDown();
    }
};

TEST_F(FaultsTest, AFailedMessageIsAnsweredWithAnErrorAndTheServerGoesOn) {
    struct Case {
        Fault fault;
        const char *reply;
    } cases[] = {
        {Fault::OutOfMemory, "ERROR: out of memory"},
        {Fault::Runtime, "ERROR: section table broken"},
        {Fault::NotAnException, "ERROR: unknown exception"},
    };
    startRecording();
    setHandlerProbeForTests(throwingProbe);
    Hook hook(serverAddress());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        g_fault = c.fault;
        EXPECT_EQ(c.reply, hook.send("CODE", {"lost();\n"}));
        g_fault = Fault::None;
        // The same connection, and a new one, are served; the handler mutex
        // was let go.
        EXPECT_EQ("OK", hook.send("CODE", {"kept();\n"}));
        Hook another(serverAddress());
        EXPECT_EQ("OK", another.send("VARS", {"int v;\n"}));
    }
    stopRecording();
    EXPECT_EQ("kept();\r\nkept();\r\nkept();\r\n", read("code.jc"));
    std::string log = read("rec.asc");
    for (const Case &c : cases) {
        EXPECT_TRUE(contains(log, std::string("Error : message CODE not handled: ") + (c.reply + 7))) << log;
    }
}

TEST_F(FaultsTest, TheRegistryRefusesNewKeysPastItsBound) {
    startRecording();
    setRegistryLimit(3u << 20);
    Hook hook(serverAddress());
    const std::string big(1000000, 'k');
    EXPECT_EQ("1", hook.send("UNIQUE", {big + "1"}));
    EXPECT_EQ("1", hook.send("UNIQUE", {big + "2"}));
    EXPECT_EQ("1", hook.send("UNIQUE", {big + "3"}));
    // Past the bound: a new key, large or small, is refused; known keys
    // still count.
    EXPECT_EQ("ERROR: uniqueness registry full", hook.send("UNIQUE", {big + "4"}));
    EXPECT_EQ("ERROR: uniqueness registry full", hook.send("UNIQUE", {std::string(300000, 's')}));
    EXPECT_EQ("2", hook.send("UNIQUE", {big + "2"}));
    EXPECT_LE(registryBytes(), registryLimit());
    // An import that cannot be remembered is written rather than lost.
    EXPECT_EQ("OK", hook.send("MULTI", {"IMPORTS:import a." + std::string(400000, 'b') + ";\n"}));
    EXPECT_EQ("OK", hook.send("MULTI", {"IMPORTS:import a." + std::string(400000, 'b') + ";\n"}));
    stopRecording();
    std::string log = read("rec.asc");
    EXPECT_TRUE(contains(log, "Error : UNIQUE not answered: the uniqueness registry holds its limit of 3145728 bytes"))
        << log.substr(0, 300);
    EXPECT_TRUE(contains(log, "Error : uniqueness registry full (3145728 bytes): a IMPORTS text is written again"));
    EXPECT_EQ(2 * (400000 + 12), static_cast<int>(read("imports.jc").size()));
}

// A host callback that does not come back until the stop has returned: the
// stop returns all the same, and other hooks are served meanwhile.
namespace {
Event *g_entered = nullptr;
Event *g_release = nullptr;
std::atomic<bool> g_inCallback{false};

// Waits for the release; long enough that a stop that waited for it would
// come back after it.
void holdHost() {
    g_inCallback = true;
    g_entered->set();
    g_release->wait(30000);
    g_inCallback = false;
}
int blockingProgress(int, const char *) {
    holdHost();
    return 0;
}
int boxLeftOpen(const char *, const char *, unsigned) {
    holdHost();
    return IDOK;
}
}  // namespace

TEST_F(FaultsTest, TheStopReturnsWhileTheHostHoldsACallback) {
    struct Case {
        const char *name;
        bool box;
        std::string type;
        std::vector<std::string> args;
        const char *code;
    } cases[] = {
        {"progress callback", false, "MULTI", {"CODE:a();\n"}, "a();\r\nother();\r\n"},
        {"MESSAGE box left open", true, "MESSAGE", {"Look here"}, "other();\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Event entered, release;
        g_entered = &entered;
        g_release = &release;
        if (c.box) setBoxShowerForTests(boxLeftOpen);
        else Inspector_RegisterProgressNotification(blockingProgress, 0);
        startRecording();
        std::thread sender([&] {
            Hook hook(serverAddress());
            hook.send(c.type, c.args);
        });
        ASSERT_TRUE(entered.wait(20000)) << "the host was never called";
        // While the host holds its callback, another hook is served.
        Hook other(serverAddress());
        EXPECT_EQ("OK", other.send("CODE", {"other();\n"}));
        stopRecording();
        EXPECT_TRUE(g_inCallback) << "the stop waited for the host's callback";
        release.set();
        sender.join();
        Inspector_RegisterProgressNotification(nullptr, 0);
        setBoxShowerForTests(nullptr);
        for (int i = 0; i < 100 && g_inCallback; ++i) Sleep(50);
        EXPECT_EQ(c.code, read("code.jc"));
    }
}

TEST_F(FaultsTest, ProgressAndBoxesReachTheHostInOrder) {
    static std::vector<std::string> seen;
    seen.clear();
    Inspector_RegisterProgressNotification(
        [](int, const char *text) {
            seen.push_back(text);
            return 0;
        },
        0);
    startRecording();
    Hook hook(serverAddress());
    EXPECT_EQ("OK", hook.send("MULTI", {"CODE:a();\n", "CODE:b();\n", "LOG:c\n"}));
    EXPECT_EQ("", hook.send("MESSAGE", {"first"}));
    EXPECT_EQ("", hook.send("MESSAGE", {"second"}));
    EXPECT_TRUE(waitHostCallsIdle(20000));
    EXPECT_EQ((std::vector<std::string>{"", ""}), seen);
    auto boxes = boxes_.boxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("first", boxes[0].text);
    EXPECT_EQ("second", boxes[1].text);
    EXPECT_EQ("Warning", boxes[1].caption);
    EXPECT_EQ(unsigned(MB_ICONWARNING | MB_SYSTEMMODAL), boxes[1].style);
}

// A second log name while a server runs: the first server is shut down.
TEST_F(FaultsTest, ASecondLogNameLeavesOneServer) {
    HMODULE logsrv = GetModuleHandleA("logsrv32.dll");
    ASSERT_NE(nullptr, logsrv);
    auto portOf = reinterpret_cast<getLogServerPort_t>(reinterpret_cast<void *>(GetProcAddress(logsrv, "getLogServerPort")));
    ASSERT_NE(nullptr, portOf);

    startRecording("first");
    const intptr_t firstHandle = pluginState().logServerHandle;
    const int firstPort = pluginState().logServerPort;
    Hook early(serverAddress());
    EXPECT_EQ("OK", early.send("CODE", {"first();\n"}));

    startRecording("second");
    EXPECT_NE(firstHandle, pluginState().logServerHandle);
    EXPECT_EQ(0, portOf(firstHandle)) << "the first server still runs";
    EXPECT_EQ("<no reply>", early.send("CODE", {"late();\n"}));
    if (pluginState().logServerPort != firstPort) {
        Hook stale("127.0.0.1:" + std::to_string(firstPort));
        EXPECT_FALSE(stale.connected()) << "the first port still accepts";
    }
    Hook hook(serverAddress());
    EXPECT_EQ("OK", hook.send("CODE", {"second();\n"}));
    stopRecording();
    EXPECT_EQ("second();\r\n", read("code.jc"));
}

// An output folder far past the classic path limit: the sections are
// written and the script is assembled there.
TEST_F(FaultsTest, AnOutputFolderOf300CharactersWorks) {
    std::string deep = outDir();
    while (deep.size() < 300) deep += "\\" + std::string(40, 'd');
    deep.resize(300);
    testsupport::makeDirs(deep);
    ASSERT_EQ(0, Inspector_SetOption(OPT_OUTPUT_DIR, const_cast<char *>(deep.c_str())));
    ASSERT_EQ(0, Inspector_SetOption(OPT_LOG_NAME, const_cast<char *>("rec")));
    recording_ = true;
    Hook hook(serverAddress());
    EXPECT_EQ("OK", hook.send("MULTI", {"CODE:deep();\n", "IMPORTS:import d.D;\n"}));
    stopRecording();
    EXPECT_EQ("deep();\r\n", testsupport::readFile(deep + "\\code.jc"));
    EXPECT_EQ("import d.D;\r\n", testsupport::readFile(deep + "\\imports.jc"));
    ASSERT_EQ(0, Inspector_CodeGen());
    std::string script = testsupport::readFile(deep + "\\Actions.java");
    EXPECT_TRUE(contains(script, "import d.D;")) << script;
}

// With AuthenticateHooks=1 only a connection whose first message presents
// the recording's secret is served; without it every hook is, and the
// secret is answered without reaching a section.
TEST_F(FaultsTest, TheSecretDecidesWhoWritesWhenTheSettingAsksForIt) {
    HMODULE logsrv = GetModuleHandleA("logsrv32.dll");
    ASSERT_NE(nullptr, logsrv);
    if (!GetProcAddress(logsrv, "setLogServerSecret")) GTEST_SKIP() << "this logsrv32.dll has no setLogServerSecret";
    struct Step {
        std::string type;
        std::vector<std::string> args;
        std::string reply;
    };
    struct Case {
        const char *name;
        bool required;
        std::vector<Step> steps;  // "$" as an argument stands for the secret
    } cases[] = {
        {"required, no secret", true, {{"CODE", {"intruder();\n"}, "<no reply>"}}},
        {"required, wrong secret", true, {{"AUTH", {"00"}, "<no reply>"}, {"CODE", {"intruder();\n"}, "<no reply>"}}},
        {"required, secret too late", true,
         {{"MULTI", {"IMPORTS:import evil.E;\n"}, "<no reply>"}, {"AUTH", {"$"}, "<no reply>"}}},
        {"required, secret first", true, {{"AUTH", {"$"}, "OK"}, {"CODE", {"hook();\n"}, "OK"}}},
        {"not required, no secret", false, {{"CODE", {"hook();\n"}, "OK"}}},
        {"not required, secret first", false, {{"AUTH", {"$"}, "OK"}, {"CODE", {"hook();\n"}, "OK"}}},
    };
    std::set<std::string> secrets;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        suite_.writeJprops(c.required ? "[Recorder]\r\nAuthenticateHooks=1\r\n" : "[Recorder]\r\n");
        startRecording();
        const std::string secret = pluginState().logServerSecret;
        EXPECT_EQ(64u, secret.size());
        EXPECT_TRUE(secrets.insert(secret).second) << "each recording has a secret of its own";
        Hook hook(serverAddress());
        for (const Step &s : c.steps) {
            std::vector<std::string> args = s.args;
            for (std::string &a : args) {
                if (a == "$") a = secret;
            }
            EXPECT_EQ(s.reply, hook.send(s.type, args)) << s.type;
        }
        stopRecording();
        const bool served = c.steps.back().reply == "OK";
        EXPECT_EQ(served ? "hook();\r\n" : "", read("code.jc"));
        EXPECT_EQ("", read("imports.jc"));
        EXPECT_FALSE(contains(read("rec.asc"), secret));
    }
}
