// Inspector_WriteMarker: what each kind writes to the code and the log, the
// comment lines, and the section borders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/loglevel.h"
#include "plugin/exports.h"
#include "sink/handler.h"
#include "sink/sections.h"
#include "tests/sink/sections_fixture.h"
#include "win/module.h"

namespace {

long long fixedNow() { return 1000; }

class MarkerTest : public SectionsTest {
protected:
    void SetUp() override {
        SectionsTest::SetUp();
        setClockForTests(fixedNow);
    }
    void TearDown() override {
        setClockForTests(nullptr);
        SectionsTest::TearDown();
    }
};

struct MarkerCase {
    int kind;
    const char *text;
    const char *code;
    const char *log;  // with the log on
    int result;
    bool restartsClock;
};

const MarkerCase kMarkers[] = {
    {3, "Login", "\nqw.start_transaction(\"Login\");\n", "-------------------->\nQW Start Transaction: Login\n", 0, true},
    {4, "Login", "qw.end_transaction(\"Login\", qw.PASS);\n\n", "-------------------->\nQW End Transaction  : Login\n", 0,
     true},
    {6, "meet", "\nqw.rendezvous(\"meet\");\n\n", "-------------------->\nQW Rendezvous       : meet\n", 0, true},
    // Names go into Java string literals: quotes and backslashes are escaped
    // in the code, the log keeps the name as typed.
    {3, "say \"hi\" C:\\x", "\nqw.start_transaction(\"say \\\"hi\\\" C:\\\\x\");\n",
     "-------------------->\nQW Start Transaction: say \"hi\" C:\\x\n", 0, true},
    {4, "a\"b", "qw.end_transaction(\"a\\\"b\", qw.PASS);\n\n", "-------------------->\nQW End Transaction  : a\"b\n", 0,
     true},
    {6, "\\", "\nqw.rendezvous(\"\\\\\");\n\n", "-------------------->\nQW Rendezvous       : \\\n", 0, true},
    {1, "Actions", "::RECORDER::BEGIN::SECTION::Actions\n", "", 0, true},
    // After a section begin every section end is written.
    {2, "Actions", "::RECORDER::END::SECTION::Actions\n", "-------------------->\nQW End Section      : Actions\n", 0,
     true},
    {2, "vuser_end", "::RECORDER::END::SECTION::vuser_end\n", "-------------------->\nQW End Section      : vuser_end\n",
     0, true},
    {0, "note", "// note\n", "-------------------->\nQW Comment          : note\n", 0, true},
    {5, "refused", "", "", -1, false},
    {7, "accepted", "", "", 0, false},
    {8, "accepted", "", "", 0, false},
    {9, "refused", "", "", -1, false},
    {-1, "refused", "", "", -1, false},
    {100, "refused", "", "", -1, false},
};

}  // namespace

TEST_F(MarkerTest, EveryKindWritesItsLinesAndTheLogFollowsTheLevel) {
    // Custom counts as on; None keeps the code but writes no log line.
    for (int level : {1, -1, 0}) {
        setLogLevel(level);
        for (const MarkerCase &c : kMarkers) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", kind " << c.kind);
            reopen();
            handlerState().lastMessageTime = 1;
            std::vector<char> text(c.text, c.text + strlen(c.text) + 1);
            EXPECT_EQ(c.result, Inspector_WriteMarker(text.data(), c.kind));
            EXPECT_EQ(c.code, code());
            EXPECT_EQ(level != 0 ? c.log : "", log());
            EXPECT_EQ(c.restartsClock ? 1000 : 1, handlerState().lastMessageTime.load());
        }
    }
}

struct CommentCase {
    const char *text;
    const char *code;
    std::vector<const char *> logLines;
};

TEST_F(MarkerTest, CommentsBecomeOneCodeLineAndOneLogLinePerLine) {
    const CommentCase cases[] = {
        {"two\r\nlines", "// two\n// lines\n", {"two", "lines"}},
        {"two\nlines", "// two\n// lines\n", {"two", "lines"}},
        {"ends with a line end\r\n", "// ends with a line end\n// \n", {"ends with a line end", ""}},
        {"", "// \n", {""}},
        // Every line end counts, whichever kind comes first.
        {"a\nb\r\nc", "// a\n// b\n// c\n", {"a", "b", "c"}},
        // A lone CR ends a line for the compiler as well.
        {"a\rb", "// a\n// b\n", {"a", "b"}},
        // A backslash before "u" would open a Unicode escape in the script.
        {"see C:\\users\\me", "// see C:\\\\users\\me\n", {"see C:\\users\\me"}},
        {"kept \\\\u and \\\\\\u", "// kept \\\\u and \\\\\\\\u\n", {"kept \\\\u and \\\\\\u"}},
    };
    for (const CommentCase &c : cases) {
        SCOPED_TRACE(c.text);
        reopen();
        std::vector<char> text(c.text, c.text + strlen(c.text) + 1);
        ASSERT_EQ(0, Inspector_WriteMarker(text.data(), 0));
        EXPECT_EQ(c.code, code());
        std::string expectedLog = "-------------------->\n";
        for (const char *line : c.logLines) expectedLog += std::string("QW Comment          : ") + line + "\n";
        EXPECT_EQ(expectedLog, log());
    }
}

TEST_F(MarkerTest, CommentLineEndsAreOverwrittenInThePassedText) {
    char text[] = "one\r\ntwo\nthree";
    ASSERT_EQ(0, Inspector_WriteMarker(text, 0));
    EXPECT_EQ(std::string("one\0\ntwo\0three", 14), std::string(text, 14));
}

TEST_F(MarkerTest, NullCommentWritesOnlyTheLogSeparator) {
    EXPECT_EQ(0, Inspector_WriteMarker(nullptr, 0));
    EXPECT_EQ("", code());
    EXPECT_EQ("-------------------->\n", log());
    reopen();
    setLogLevel(0);
    EXPECT_EQ(0, Inspector_WriteMarker(nullptr, 0));
    EXPECT_EQ("", log());
}

TEST_F(MarkerTest, SectionBeginSetsTheMethodCountersEvenWithTheCodeClosed) {
    HandlerState &h = handlerState();
    closeSection("CODE");
    h.linesInMethod = 5;
    h.methodPart = 3;
    char actions[] = "Actions";
    EXPECT_EQ(0, Inspector_WriteMarker(actions, 1));
    EXPECT_EQ("action", h.methodBaseName);
    EXPECT_EQ(0, h.linesInMethod);
    EXPECT_EQ(1, h.methodPart);

    h.linesInMethod = 7;
    h.methodPart = 2;
    char other[] = "Other";
    EXPECT_EQ(0, Inspector_WriteMarker(other, 1));
    EXPECT_EQ("action", h.methodBaseName) << "an unknown name keeps the base name";
    EXPECT_EQ(0, h.linesInMethod);
    EXPECT_EQ(1, h.methodPart);
    EXPECT_EQ("", code());
}

// The flag of the first section begin lives as long as the loaded library,
// so a fresh load of the DLL shows the section end before any begin.
TEST_F(MarkerTest, SectionEndBeforeAnyBeginOfTheLoadedPluginIsIgnored) {
    testsupport::UnattendedBoxes boxes;  // in case no log-server port is free
    testsupport::TempDir out;
    HMODULE dll = LoadLibraryA("mivjava.dll");
    ASSERT_NE(nullptr, dll);
    auto initialize = win::procAddress<int (*)()>(dll, "Inspector_Initialize");
    auto setOption = win::procAddress<int (*)(int, void *)>(dll, "Inspector_SetOption");
    auto writeMarker = win::procAddress<int (*)(char *, int)>(dll, "Inspector_WriteMarker");
    auto stop = win::procAddress<int (*)()>(dll, "Inspector_StopRecord");
    auto shutdown = win::procAddress<int (*)()>(dll, "Inspector_Shutdown");
    ASSERT_TRUE(initialize && setOption && writeMarker && stop && shutdown);

    ASSERT_EQ(0, initialize());
    ASSERT_EQ(0, setOption(OPT_OUTPUT_DIR, const_cast<char *>(out.path().c_str())));
    setOption(OPT_LOG_NAME, const_cast<char *>("rec"));  // opens the sections
    char section[] = "Actions";
    EXPECT_EQ(0, writeMarker(section, 2));
    EXPECT_EQ("", lf(testsupport::readFile(out.file("code.jc"))));
    EXPECT_EQ(0, writeMarker(section, 1));
    EXPECT_EQ(0, writeMarker(section, 2));
    EXPECT_EQ(0, writeMarker(section, 2));
    stop();
    shutdown();
    FreeLibrary(dll);
    EXPECT_EQ("::RECORDER::BEGIN::SECTION::Actions\n::RECORDER::END::SECTION::Actions\n"
              "::RECORDER::END::SECTION::Actions\n",
              lf(testsupport::readFile(out.file("code.jc"))));
}
