// The log level from the suite's property file, and what it lets through.
#include <gtest/gtest.h>

#include "core/loglevel.h"
#include "plugin/exports.h"
#include "settings/logsetting.h"
#include "tests/sink/sections_fixture.h"

using LogLevelTest = SectionsTest;

// Each case writes the property file, sets a starting level, then reads. The starting value shows
// whether the read replaced it. A missing key, or a key in another section, starts at 3 and ends
// at 1. An unrecognised value keeps what was there: lower-case "debug" starts and stays at 2,
// "Debugging" at 0, and an empty value at 2.
TEST_F(LogLevelTest, RecorderLogLevelNamesTheLevelOrKeepsThePreviousOne) {
    struct Case {
        const char *jprops;
        int before;
        int after;
    };
    const Case cases[] = {
        {"[Debug]\r\nRecorderLogLevel=None\r\n", 1, 0},
        {"[Debug]\r\nRecorderLogLevel=Brief\r\n", 0, 1},
        {"[Debug]\r\nRecorderLogLevel=Detailed\r\n", 0, 2},
        {"[Debug]\r\nRecorderLogLevel=Debug\r\n", 0, 3},
        {"[Debug]\r\nRecorderLogLevel=Custom\r\n", 0, -1},
        {"[Debug]\r\n", 3, 1},                              // missing key: "Brief"
        {"[Recorder]\r\nRecorderLogLevel=None\r\n", 3, 1},  // other section
        {"[Debug]\r\nRecorderLogLevel=debug\r\n", 2, 2},    // case-sensitive
        {"[Debug]\r\nRecorderLogLevel=Verbose\r\n", -1, -1},
        {"[Debug]\r\nRecorderLogLevel=Debugging\r\n", 0, 0},  // whole text
        {"[Debug]\r\nRecorderLogLevel=\r\n", 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jprops);
        suite_.writeJprops(c.jprops);
        setLogLevel(c.before);
        readLogLevel();
        EXPECT_EQ(c.after, getLogLevel());
        // Logging counts as on for every nonzero level, the custom level -1 included.
        EXPECT_EQ(c.after != 0, isLogOn());
    }
}

// Reading the level deletes hook.log from the output folder.
TEST_F(LogLevelTest, TheHooksOldLogIsGoneOnceTheLevelIsRead) {
    ASSERT_TRUE(testsupport::writeFile(file("hook.log"), "old"));
    readLogLevel();
    EXPECT_FALSE(testsupport::fileExists(file("hook.log")));
    // The second read finds no hook.log and must still leave no file behind.
    readLogLevel();  // and none is no failure
    EXPECT_FALSE(testsupport::fileExists(file("hook.log")));
}

// Level None still sends the marker to code.jc; only the log stays empty.
TEST_F(LogLevelTest, LevelNoneKeepsMarkerLinesOutOfTheLogButNotOutOfTheCode) {
    suite_.writeJprops("[Debug]\r\nRecorderLogLevel=None\r\n");
    readLogLevel();
    char name[] = "Checkout";
    ASSERT_EQ(0, Inspector_WriteMarker(name, 3));
    EXPECT_EQ("", log());
    EXPECT_EQ("\nqw.start_transaction(\"Checkout\");\n", code());

    suite_.writeJprops("[Debug]\r\nRecorderLogLevel=Detailed\r\n");
    readLogLevel();
    ASSERT_EQ(0, Inspector_WriteMarker(name, 4));
    // The log holds only the end-transaction lines. This shows the earlier start marker wrote
    // nothing to the log, and that the LOG section stayed open and usable.
    EXPECT_EQ("-------------------->\nQW End Transaction  : Checkout\n", log());
}
