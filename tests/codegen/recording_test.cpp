// A whole recording as the hooks and the host make it (messages through the
// handler, markers, a stop), then script generation: the script is pinned
// and left for javac, which compiles and runs it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "plugin/exports.h"
#include "settings/recorder.h"
#include "sink/handler.h"
#include "sink/registry.h"
#include "sink/sections.h"
#include "tests/codegen/script_fixture.h"

namespace {

long long g_now = 0;
long long testClock() { return g_now; }

const char *const kRecordedSections[] = {"IMPORTS", "VARS", "CODE", "LOG", "CALLBACK"};

class RecordingTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        g_now = 100;
        setClockForTests(testClock);
        recorderSettings().thinkTimeOn = true;
        recorderSettings().maxMethodLength = 3;
        resetRegistry();
        for (const char *s : kRecordedSections) ASSERT_NE(nullptr, openSection(s, "w"));
        createHandlerMutex();
        // What the start of a recording writes.
        ::writeSection("IMPORTS", "import qwapi.qw;\n");
    }
    void TearDown() override {
        closeHandlerMutex();
        for (const char *s : kRecordedSections) closeSection(s);
        ScriptTest::TearDown();
    }

    void send(const char *type, std::vector<std::string> args) {
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(&a[0]);
        RecorderMessage m = {const_cast<char *>(type), static_cast<short>(argv.size()), argv.data()};
        char reply[64] = "";
        int length = 0;
        ASSERT_EQ(0, handleRecorderMessage(&m, reply, &length)) << type;
    }
    void mark(std::string text, int kind) { ASSERT_EQ(0, Inspector_WriteMarker(&text[0], kind)); }
    void stop() {
        closeHandlerMutex();
        for (const char *s : kRecordedSections) closeSection(s);
    }
};

const char kListener[] =
    "class Listener implements Runnable {\npublic void run() {\nqw.message(\"callback\");\n}\n}\n";

}  // namespace

TEST_F(RecordingTest, RecordedSessionGivesAScriptThatCompilesAndRuns) {
    send("BUILD-INFO", {"Test hooks 1.0"});
    mark("vuser_init", 1);
    send("MULTI", {"IMPORTS:import java.util.ArrayList;\n", "VARS:ArrayList<String> items = new ArrayList<String>();\n",
                   "CODE:items.add(\"start\");\n"});
    mark("vuser_init", 2);
    mark("Actions", 1);
    mark("Order", 3);
    // Three items per method part: two splits.
    for (int i = 1; i <= 7; ++i) send("MULTI", {"CODE:items.add(\"i" + std::to_string(i) + "\");\n"});
    g_now += 10;
    send("CODE", {"QW-MSG-TAG:order placed\n"});
    send("CALLBACK", {std::string("Listener:") + kListener});
    send("MULTI", {std::string("CALLBACK:Listener:QWcb67@712:") + kListener});  // the same callback again
    send("MULTI", {"IMPORTS:import java.util.ArrayList;\n"});                  // and the same import
    send("CODE", {"new Listener().run();\n"});
    mark("meet", 6);
    mark("two\r\nlines C:\\users", 0);
    mark("Order", 4);
    mark("Actions", 2);
    mark("vuser_end", 1);
    send("MULTI", {"CODE:qw.message(\"items \" + items);\n", "CODE:items.clear();\n"});
    stop();  // no end marker for vuser_end
    ASSERT_EQ(0, Inspector_CodeGen());

    const std::string expected = scriptHeader("Test hooks 1.0") +
        "import qwapi.qw;\nimport java.util.ArrayList;\n\npublic class Actions\n{\n\n" +
        openMethod("init") +
        "        items.add(\"start\");\n" +
        closeMethod("init") +
        openMethod("action") +
        "        \n"
        "        qw.start_transaction(\"Order\");\n"
        "        items.add(\"i1\");\n        items.add(\"i2\");\n        items.add(\"i3\");\n"
        "        return action1();\n"
        "    }//end of action\n        \n        \n"
        "    // Public function : action1 \n    public int action1() throws Throwable {\n"
        "        items.add(\"i4\");\n        items.add(\"i5\");\n        items.add(\"i6\");\n"
        "        return action2();\n"
        "    }//end of action1\n        \n        \n"
        "    // Public function : action2 \n    public int action2() throws Throwable {\n"
        "        items.add(\"i7\");\n"
        "        qw.think_time( 8 );\n"
        "        qw.message(\"order placed\");\n"
        "        new Listener().run();\n"
        "        \n        qw.rendezvous(\"meet\");\n        \n"
        "        // two\n        // lines C:\\\\users\n"
        "        qw.end_transaction(\"Order\", qw.PASS);\n        \n" +
        closeMethod("action2") +
        openMethod("end") +
        "        qw.message(\"items \" + items);\n        items.clear();\n" +
        closeMethod("end") +
        "    // Variable section\nArrayList<String> items = new ArrayList<String>();\n" + callbackHeading() +
        "class Listener implements Runnable {\n    public void run() {\n        qw.message(\"callback\");\n    }\n}\n"
        "\n}\n\n\n";
    EXPECT_EQ(expected, script());

    keepForJavac("recording", file("Actions.java"),
                 "init returned 0\n"
                 "qw.start_transaction(Order)\nqw.think_time(8)\nqw.message(order placed)\nqw.message(callback)\n"
                 "qw.rendezvous(meet)\nqw.end_transaction(Order, 0)\naction returned 0\n"
                 "qw.message(items [start, i1, i2, i3, i4, i5, i6, i7])\nend returned 0\n");
}

// Markers placed while hooks on other threads send items, with a method
// split before every message: each marker lands before or after a split
// block, never inside it, and the script compiles.
TEST_F(RecordingTest, MarkersNeverLandInsideASplitBlock) {
    recorderSettings().maxMethodLength = 1;
    mark("Actions", 1);
    const int kThreads = 4;
    const int kItemsPerThread = 400;
    std::atomic<int> running{kThreads};
    std::atomic<int> handled{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> hooks;
    for (int t = 0; t < kThreads; ++t) {
        hooks.emplace_back([&, t] {
            for (int i = 0; i < kItemsPerThread; ++i) {
                std::string item = "CODE:qw.message(\"t" + std::to_string(t) + " i" + std::to_string(i) + "\");\n";
                RecorderMessage m = {const_cast<char *>("MULTI"), 1, nullptr};
                char *argv[] = {&item[0]};
                m.args = argv;
                char reply[64] = "";
                int length = 0;
                if (handleRecorderMessage(&m, reply, &length) != 0) ++refused;
                ++handled;
            }
            --running;
        });
    }
    // Markers for as long as the hooks send, from their first message on,
    // four after each message the handler took.
    for (int i = 0; i < 20000 && handled == 0; ++i) Sleep(1);
    const int kinds[] = {3, 6, 0, 4};
    int markers = 0;
    for (int seen = 0; running > 0;) {
        for (int k = 0; k < 4; ++k, ++markers) mark("m" + std::to_string(markers), kinds[markers % 4]);
        while (running > 0 && handled == seen) std::this_thread::yield();
        seen = handled;
    }
    for (std::thread &h : hooks) h.join();
    mark("Actions", 2);
    stop();
    EXPECT_EQ(0, refused.load());

    // A split block: the return of the next part, the end of this one, two
    // empty lines, the next part's comment and header.
    std::vector<std::string> lines = testsupport::fileLines(file("code.jc"));
    int splits = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(0, 13, "return action") != 0) continue;
        ++splits;
        ASSERT_LT(i + 5, lines.size());
        EXPECT_EQ(0u, lines[i + 1].find("}//end of action")) << "line " << i + 2 << ": " << lines[i + 1];
        EXPECT_EQ("", lines[i + 2]) << "line " << i + 3;
        EXPECT_EQ("", lines[i + 3]) << "line " << i + 4;
        EXPECT_EQ(0u, lines[i + 4].find("// Public function : action")) << "line " << i + 5 << ": " << lines[i + 4];
        EXPECT_EQ(0u, lines[i + 5].find("public int action")) << "line " << i + 6 << ": " << lines[i + 5];
    }
    EXPECT_EQ(kThreads * kItemsPerThread - 1, splits);
    std::printf("%d markers among %d split blocks\n", markers, splits);

    ASSERT_EQ(0, Inspector_CodeGen());
    keepForJavac("markers-among-splits", file("Actions.java"));
}
