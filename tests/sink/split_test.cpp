// Over-long methods are split into numbered parts.
#include <gtest/gtest.h>

#include <string>

#include "plugin/exports.h"
#include "tests/sink/plugin_fixture.h"

class SplitTest : public PluginTest {
protected:
    // Writes a jprops.ini with MaxLengthOfMethod set to maxLength, starts recording, writes the
    // section marker, sends each message as one MULTI item and stops. The section name goes
    // through a writable 32-byte copy, so names longer than 31 characters are cut.
    void record(const char *maxLength, int messages, const char *section, const char *item = "CODE:x();\n") {
        suite_.writeJprops(std::string("[Recorder]\r\nMaxLengthOfMethod=") + maxLength + "\r\n");
        startRecording();
        char name[32];
        lstrcpynA(name, section, sizeof name);
        Inspector_WriteMarker(name, 1);
        Hook hook(serverAddress());
        for (int i = 0; i < messages; ++i) hook.send("MULTI", {item});
        stopRecording();
    }
};

TEST_F(SplitTest, PartsChainWhenTheLimitIsReached) {
    // With a limit of 3, seven x() lines give parts of 3, 3 and 1 lines: each full part ends in a
    // call to the next part, action1 and then action2, and the last part stays open.
    record("3", 7, "Actions");
    EXPECT_EQ("::RECORDER::BEGIN::SECTION::Actions\r\n"
              "x();\r\nx();\r\nx();\r\n"
              "return action1();\r\n}//end of action\r\n\r\n\r\n"
              "// Public function : action1 \r\npublic int action1() throws Throwable {\r\n"
              "x();\r\nx();\r\nx();\r\n"
              "return action2();\r\n}//end of action1\r\n\r\n\r\n"
              "// Public function : action2 \r\npublic int action2() throws Throwable {\r\n"
              "x();\r\n",
              read("code.jc"));
}

TEST_F(SplitTest, ZeroSplitsAtEveryMessageAndLogItemsCount) {
    // A limit of 0 closes a part at each message even though LOG items write no code, so two
    // messages open init1 and init2 with empty bodies.
    record("0", 2, "vuser_init", "LOG:l\n");
    EXPECT_EQ("::RECORDER::BEGIN::SECTION::vuser_init\r\n"
              "return init1();\r\n}//end of init\r\n\r\n\r\n"
              "// Public function : init1 \r\npublic int init1() throws Throwable {\r\n"
              "return init2();\r\n}//end of init1\r\n\r\n\r\n"
              "// Public function : init2 \r\npublic int init2() throws Throwable {\r\n",
              read("code.jc"));
}

// With a limit of 2, three messages make a part of two lines and a part end1 of one line, in each
// of the two sections.
TEST_F(SplitTest, ASectionBeginRestartsTheCountersAndOtherNamesKeepTheBase) {
    suite_.writeJprops("[Recorder]\r\nMaxLengthOfMethod=2\r\n");
    startRecording();
    Hook hook(serverAddress());
    char end[] = "vuser_end";
    char other[] = "Other";
    Inspector_WriteMarker(end, 1);
    for (int i = 0; i < 3; ++i) hook.send("MULTI", {"CODE:e();\n"});
    Inspector_WriteMarker(other, 1);  // counters restart, base name stays "end"
    for (int i = 0; i < 3; ++i) hook.send("MULTI", {"CODE:o();\n"});
    stopRecording();
    EXPECT_EQ("::RECORDER::BEGIN::SECTION::vuser_end\r\ne();\r\ne();\r\n"
              "return end1();\r\n}//end of end\r\n\r\n\r\n"
              "// Public function : end1 \r\npublic int end1() throws Throwable {\r\ne();\r\n"
              "::RECORDER::BEGIN::SECTION::Other\r\no();\r\no();\r\n"
              "return end1();\r\n}//end of end\r\n\r\n\r\n"
              "// Public function : end1 \r\npublic int end1() throws Throwable {\r\no();\r\n",
              read("code.jc"));
}
