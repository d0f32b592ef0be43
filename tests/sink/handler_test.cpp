// What the hooks send through the log server, and where it lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "plugin/exports.h"
#include "sink/handler.h"
#include "sink/hostcalls.h"
#include "tests/sink/plugin_fixture.h"

using Args = std::vector<std::string>;

// Each test starts with a recording running and one Hook connected. send() goes through that one
// connection, so what a test sends is in the sections once it calls stopRecording.
class HandlerTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        startRecording();
        hook_ = std::make_unique<Hook>(serverAddress());
        // The test stops here if the server did not accept the connection, and it shows the
        // address it tried.
        ASSERT_TRUE(hook_->connected()) << serverAddress();
    }
    std::string send(const std::string &type, const Args &args) { return hook_->send(type, args); }
    std::unique_ptr<Hook> hook_;
};

// Each MULTI item is routed by its prefix. CALLBACK text is stored without its leading key fields.
// "CODE||extra" is handled as CODE. The unknown type NOSUCH is answered "OK" but is stored in none
// of the files read below. MESSAGE answers with an empty string and shows a system-modal warning
// box.
TEST_F(HandlerTest, EveryMessageTypeRepliesAndLandsInItsSection) {
    EXPECT_EQ("OK", send("BUILD-INFO", {"hooks 1.2"}));
    EXPECT_EQ("hooks 1.2", handlerState().buildInfo);
    EXPECT_EQ("OK", send("MULTI", {"CODE:a();\n", "VARS:int i;\n", "IMPORTS:import x.Y;\n",
                                   "CALLBACK:k1:QWcb67@712:class K1 {}\n", "LOG:note\n"}));
    EXPECT_EQ("OK", send("CODE", {"b();\n", "c();\n"}));
    EXPECT_EQ("OK", send("IMPORTS", {"import x.Z;\n"}));
    EXPECT_EQ("OK", send("VARS", {"int j;\n"}));
    EXPECT_EQ("OK", send("CALLBACK", {"k2:class K2 {}\n"}));
    EXPECT_EQ("OK", send("LOG", {"from hook\n"}));
    EXPECT_EQ("1", send("UNIQUE", {"obj"}));
    EXPECT_EQ("", send("MESSAGE", {"Look here"}));
    EXPECT_EQ("OK", send("CODE||extra", {"d();\n"}));
    EXPECT_EQ("OK", send("NOSUCH", {"lost\n"}));
    stopRecording();

    // The sections are written in text mode, so each "\n" that is sent is stored as CR LF.
    EXPECT_EQ("a();\r\nb();\r\nc();\r\nd();\r\n", read("code.jc")) << "text mode stores CR LF";
    EXPECT_EQ("int i;\r\nint j;\r\n", read("vars.jc"));
    EXPECT_EQ("import x.Y;\r\nimport x.Z;\r\n", read("imports.jc"));
    EXPECT_EQ("class K1 {}\r\nclass K2 {}\r\n", read("callbacks.jc"));
    EXPECT_EQ("note\r\nfrom hook\r\n", read("rec.asc"));

    auto boxes = boxes_.boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Warning", boxes[0].caption);
    EXPECT_EQ("Look here", boxes[0].text);
    EXPECT_EQ(unsigned(MB_ICONWARNING | MB_SYSTEMMODAL), boxes[0].style);
}

// UNIQUE counts per key, starting at 1. Without an argument it answers "0". BUILD-INFO without an
// argument is answered "OK" but leaves hasBuildInfo false, and MESSAGE without text shows no box.
TEST_F(HandlerTest, UniqueCountsPerKeyAndAnswersZeroWithoutArgument) {
    EXPECT_EQ("1", send("UNIQUE", {"a"}));
    EXPECT_EQ("2", send("UNIQUE", {"a"}));
    EXPECT_EQ("1", send("UNIQUE", {"b"}));
    EXPECT_EQ("3", send("UNIQUE", {"a"}));
    EXPECT_EQ("0", send("UNIQUE", {}));
    EXPECT_EQ("OK", send("BUILD-INFO", {}));
    EXPECT_FALSE(handlerState().hasBuildInfo);
    EXPECT_EQ("", send("MESSAGE", {}));
    EXPECT_TRUE(boxes_.boxes().empty());
}

// RESERVE key n moves the key's count on by n and answers the first number taken. Here a takes
// 1..3 and answers 1, UNIQUE then gives 4, and RESERVE 512 answers 5 and takes 5..516.
TEST_F(HandlerTest, ReserveCountsUpByManyAndAnswersTheFirstOfThem) {
    EXPECT_EQ("1", send("RESERVE", {"a", "3"}));  // a takes 1, 2, 3
    EXPECT_EQ("4", send("UNIQUE", {"a"}));
    EXPECT_EQ("5", send("RESERVE", {"a", "512"}));
    EXPECT_EQ("1", send("RESERVE", {"b", "1"}));
    // Bad requests count nothing.
    for (const Args &bad : std::vector<Args>{{}, {"a"}, {"a", "0"}, {"a", "-2"}, {"a", "x"}, {"a", "3x"},
                                             {"a", ""}, {"a", "1000001"}, {"a", "99999999999999999999"}}) {
        // Each refused request is answered with text that starts with "ERROR: ": a missing count,
        // zero, a negative count, a non-number, trailing text, an empty count, more than 1000000,
        // or a count too large for a number.
        EXPECT_EQ(0u, send("RESERVE", bad).rfind("ERROR: ", 0)) << bad.size();
    }
    EXPECT_EQ("517", send("UNIQUE", {"a"}));
    EXPECT_EQ("2", send("UNIQUE", {"b"}));
    // RESERVED is answered "OK" but counts nothing, so the next UNIQUE for a moves only from 517
    // to 518.
    EXPECT_EQ("OK", send("RESERVED", {"a", "2"})) << "only the exact type counts";
    EXPECT_EQ("518", send("UNIQUE", {"a"}));
}

// In the second round nothing new is written. The IMPORTS message shares its key with the MULTI
// item. A CALLBACK item with no key ("no separator") is written each time. Text with no colon at
// all is dropped.
TEST_F(HandlerTest, RepeatedImportsVarsAndCallbacksAreWrittenOnce) {
    for (int i = 0; i < 2; ++i) {
        send("MULTI", {"IMPORTS:import a.B;\n", "VARS:B b;\n", "CALLBACK:key:QWcb67@712:class CB {}\n",
                       "CALLBACK:no separator\n", "broken item without colon"});
        send("IMPORTS", {"import a.B;\n"});  // the same key as the MULTI item
        send("CALLBACK", {"key2:class CB2 {}\n", "no colon here"});
    }
    // A type "IMPORT" passes the uniqueness test but names no section.
    send("IMPORT", {"import lost.L;\n"});
    stopRecording();
    EXPECT_EQ("import a.B;\r\n", read("imports.jc"));
    EXPECT_EQ("B b;\r\n", read("vars.jc"));
    EXPECT_EQ("class CB {}\r\nno separator\r\nclass CB2 {}\r\nno separator\r\n", read("callbacks.jc"));
}

// A new log name clears the registry. The import is written once more and the count for k starts
// again at 1.
TEST_F(HandlerTest, UniquenessStartsAgainWithTheNextLogName) {
    send("MULTI", {"IMPORTS:import a.B;\n"});
    EXPECT_EQ("1", send("UNIQUE", {"k"}));
    stopRecording();
    EXPECT_EQ("import a.B;\r\n", read("imports.jc"));

    startRecording("second");
    // A new connection is made here because the server address is read again after the second
    // start.
    Hook again(serverAddress());
    again.send("MULTI", {"IMPORTS:import a.B;\n"});
    again.send("MULTI", {"IMPORTS:import a.B;\n"});
    EXPECT_EQ("1", again.send("UNIQUE", {"k"}));
    stopRecording();
    EXPECT_EQ("import a.B;\r\n", read("imports.jc"));
}

// The keys differ only in their last character after 3000 common ones. They stay distinct, and
// only the repeat of "…1" is skipped.
TEST_F(HandlerTest, KeysLongerThan1023CharactersAreKeptWhole) {
    std::string common(3000, 'x');
    send("IMPORTS", {common + "1\n"});
    send("IMPORTS", {common + "2\n"});
    send("IMPORTS", {common + "1\n"});
    EXPECT_EQ("1", send("UNIQUE", {common + "a"}));
    EXPECT_EQ("1", send("UNIQUE", {common + "b"}));
    stopRecording();
    EXPECT_EQ(common + "1\r\n" + common + "2\r\n", read("imports.jc"));
}

// The callback receives the registered context and an empty text. It is called once for each MULTI
// item that has a colon and is not LOG, whether or not it was written. Here that is CODE, IMPORTS
// and IMPORTS, so three calls.
TEST_F(HandlerTest, ProgressIsNotifiedForEachNonLogMultiItem) {
    // The lambda is passed as a plain function pointer, so it cannot capture anything; it records
    // into statics instead.
    static std::vector<std::string> seen;
    static int context = 0;
    seen.clear();
    Inspector_RegisterProgressNotification(
        [](int ctx, const char *text) {
            context = ctx;
            seen.push_back(text);
            return 0;
        },
        42);
    send("MULTI", {"LOG:a\n", "LOG:b\n"});
    // Host calls are made after the reply, so the test waits for them to finish before it reads
    // seen.
    ASSERT_TRUE(waitHostCallsIdle(20000));
    EXPECT_TRUE(seen.empty());
    send("MULTI", {"CODE:x\n", "LOG:c\n", "IMPORTS:import q.Q;\n", "IMPORTS:import q.Q;\n", "nocolon"});
    ASSERT_TRUE(waitHostCallsIdle(20000));
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), seen) << "written or not, but not for LOG or broken items";
    EXPECT_EQ(42, context);
    send("CODE", {"y\n"});
    ASSERT_TRUE(waitHostCallsIdle(20000));
    EXPECT_EQ(3u, seen.size()) << "single-section messages send no progress";
}

// Think time, with the test's clock.
TEST_F(HandlerTest, ThinkTimeForPausesOfFourSecondsOrMore) {
    // A CODE, CODE-prefixed or MULTI message that comes four or more seconds after the previous
    // message gets a think_time line of the pause minus 2, so a pause of 4 gives 2 and a pause of
    // 10 gives 8. VARS and UNIQUE add nothing.
    struct { const char *type; long long pause; const char *expected; } cases[] = {
        {"CODE", 3, ""},
        {"CODE", 4, "qw.think_time( 2 );\r\n"},
        {"CODE", 10, "qw.think_time( 8 );\r\n"},
        {"MULTI", 5, "qw.think_time( 3 );\r\n"},
        {"CODE||tail", 6, "qw.think_time( 4 );\r\n"},
        {"VARS", 9, ""},
        {"UNIQUE", 9, ""},
    };
    // g_testNow is the time the handler reads. The LOG message starts the pause that the first
    // case measures.
    g_testNow = 1000;
    send("LOG", {"first\n"});
    std::string expected;
    for (auto c : cases) {
        g_testNow += c.pause;
        std::string type = c.type;
        if (type == "MULTI") send(type, {"CODE:m();\n"});
        else if (type == "UNIQUE") send(type, {"u"});
        else if (type == "VARS") send(type, {"int v;\n"});
        else send(type, {"s();\n"});
        expected += c.expected;
        // Only CODE-type and MULTI cases put their line into code.jc, right after any think_time
        // line.
        if (type == "MULTI" || type.rfind("CODE", 0) == 0) expected += type == "MULTI" ? "m();\r\n" : "s();\r\n";
    }
    stopRecording();
    EXPECT_EQ(expected, read("code.jc"));
}

// A marker with a comment writes "// pause" and restarts the clock, so b comes 2 after the marker
// and gets no think time. The marker with a null comment at 530 does not restart it, so c is 18
// after b and gets think_time 16.
TEST_F(HandlerTest, MarkersRestartTheThinkTimeClock) {
    g_testNow = 500;
    send("CODE", {"a();\n"});
    g_testNow = 510;
    char comment[] = "pause";
    ASSERT_EQ(0, Inspector_WriteMarker(comment, 0));
    g_testNow = 512;
    send("CODE", {"b();\n"});
    g_testNow = 530;
    EXPECT_EQ(0, Inspector_WriteMarker(nullptr, 7));  // does not restart it
    send("CODE", {"c();\n"});
    stopRecording();
    EXPECT_EQ("a();\r\n// pause\r\nb();\r\nqw.think_time( 16 );\r\nc();\r\n", read("code.jc"));
}

struct ThinkTimeSettingsCase {
    const char *jprops;
    bool thinkTime;
};

class ThinkTimeSettingsTest : public PluginTest, public ::testing::WithParamInterface<ThinkTimeSettingsCase> {};

// Think time is written only when both keys are on. The last case counts "yes1" and "21" as on.
// The 10-second pause gives think_time( 8 ).
TEST_P(ThinkTimeSettingsTest, BothKeysMustContainOne) {
    // The settings are written before startRecording so that this recording reads them.
    suite_.writeJprops(GetParam().jprops);
    startRecording();
    Hook hook(serverAddress());
    g_testNow = 100;
    hook.send("CODE", {"a();\n"});
    g_testNow = 110;
    hook.send("CODE", {"b();\n"});
    stopRecording();
    EXPECT_EQ(GetParam().thinkTime ? "a();\r\nqw.think_time( 8 );\r\nb();\r\n" : "a();\r\nb();\r\n", read("code.jc"));
}

INSTANTIATE_TEST_SUITE_P(Settings, ThinkTimeSettingsTest,
                         ::testing::Values(ThinkTimeSettingsCase{"[Recorder]\r\nRecordThinkTime=1\r\nUseQwApi=1\r\n", true},
                                           ThinkTimeSettingsCase{"[Recorder]\r\nRecordThinkTime=1\r\n", false},
                                           ThinkTimeSettingsCase{"", false},
                                           ThinkTimeSettingsCase{"[Recorder]\r\nRecordThinkTime=0\r\nUseQwApi=1\r\n", false},
                                           ThinkTimeSettingsCase{"[Recorder]\r\nRecordThinkTime=yes1\r\nUseQwApi=21\r\n", true}));
