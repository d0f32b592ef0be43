// The APPLICATION INFO block and the local time text it carries.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "core/clock.h"
#include "core/loglevel.h"
#include "core/state.h"
#include "launch/appinfo.h"
#include "tests/sink/sections_fixture.h"

using testsupport::fixedTime;

namespace {

// The fixture fixes the wall clock, the log server address and the parameters so that each block
// has a known text. TearDown undoes every one of these, and it also sets logServerAvailable back
// to true because one test turns it off.
class AppInfoTest : public SectionsTest {
protected:
    void SetUp() override {
        SectionsTest::SetUp();
        // With fixedTime, the Rec Time text at the end of each block is "Tue Mar 06 09:05:07
        // 2012".
        setWallClockForTests(fixedTime);
        pluginState().logServerAddress = "127.0.0.1:7004";
        pluginState().startRec.parameters = "-user demo";
    }
    void TearDown() override {
        setWallClockForTests(nullptr);
        pluginState().logServerAddress = nullptr;
        pluginState().startRec.parameters.clear();
        pluginState().logServerAvailable = true;
        SectionsTest::TearDown();
    }
};

}  // namespace

// The fixed time checks the exact text. The current time can only be checked for its shape: day
// and month as three letters each, a two-digit day, the time of day and a four-digit year, 24
// characters in all.
TEST(TimeText, IsTheTwentyFourCharacterLocalForm) {
    EXPECT_EQ("Tue Mar 06 09:05:07 2012", localTimeText(fixedTime()));
    std::string now = localTimeText(std::time(nullptr));
    EXPECT_TRUE(std::regex_match(now, std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} \\d{2} \\d{2}:\\d{2}:\\d{2} \\d{4}")))
        << now;
}

TEST_F(AppInfoTest, BlockNamesTheLaunchWithPlaceholdersForWhatIsMissing) {
    struct Case {
        const char *commandLine;
        const char *workingDir;
        const char *parameters;
        const char *classPath;
        const char *values;  // the five values, as the block shows them
    };
    const Case cases[] = {
        {"cmd /kjava.exe app.Main -user demo", "C:\\work", "-user demo", "C:\\app\\app.jar;.",
         "Launch Application  : cmd /kjava.exe app.Main -user demo\nWorking Directory   : C:\\work\n"
         "Application Params  : -user demo\nClasspath           : C:\\app\\app.jar;.\n"},
        {nullptr, nullptr, "", nullptr,
         "Launch Application  : <Unspecified!>\nWorking Directory   : <Unspecified!>\n"
         "Application Params  : <none>\nClasspath           : <none>\n"},
        {"", "", "", "",
         "Launch Application  : <Unspecified!>\nWorking Directory   : <Unspecified!>\n"
         "Application Params  : <none>\nClasspath           : <none>\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values);
        // Each case compares log() with exactly one block, so the log is reopened first.
        reopen();
        pluginState().startRec.parameters = c.parameters;
        writeApplicationInfo(c.commandLine, c.workingDir, c.classPath);
        EXPECT_EQ(std::string("-------------------->\nAPPLICATION INFO    :\n") + c.values +
                      "Log Server Port     : 127.0.0.1:7004    (Rec Time: Tue Mar 06 09:05:07 2012)\n",
                  log());
    }
}

// Level 0 writes nothing. Level -1 writes only while the log server library is marked available.
TEST_F(AppInfoTest, NothingIsWrittenWithTheLogOffOrWithoutTheLogServerLibrary) {
    setLogLevel(0);
    writeApplicationInfo("java app.Main", "C:\\work", ".");
    EXPECT_EQ("", log());

    setLogLevel(-1);
    pluginState().logServerAvailable = false;
    writeApplicationInfo("java app.Main", "C:\\work", ".");
    EXPECT_EQ("", log());

    pluginState().logServerAvailable = true;
    writeApplicationInfo("java app.Main", "C:\\work", ".");
    EXPECT_NE("", log()) << "Custom counts as on";
}
