// A whole recording as the hooks and the host make it (messages through the
// handler, markers, a stop), then script generation: the script is pinned
// and left for javac, which compiles and runs it.
#include <gtest/gtest.h>

#include <string>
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
