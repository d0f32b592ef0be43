// The site's sed pass over Actions.java after assembly.
#include <gtest/gtest.h>

#include <windows.h>

#include "core/loglevel.h"
#include "plugin/exports.h"
#include "sink/sections.h"
#include "tests/codegen/script_fixture.h"

namespace {

// Text of both the warning box and the log entry when sed.exe cannot be started.
const char kLaunchFailed[] =
    "Failed to launch sed.exe.\nCheck that your PATH environment variable contains path to sed executable.";

class SedTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        // A one-line Actions section, so the rewrite below has exactly one qw.message("hello") to
        // change.
        writeSection("code.jc", "::RECORDER::BEGIN::SECTION::Actions\nqw.message(\"hello\");\n");
        // The log stays open so that the pass's entries can be seen.
        ASSERT_NE(nullptr, openSection("LOG", "w"));
    }
    void TearDown() override {
        // Closes the log that SetUp opened.
        closeSection("LOG");
        ScriptTest::TearDown();
    }
    void installSed() const {
        // Copies the sed.exe beside the tests into the suite's bin folder, overwriting any copy
        // already there.
        ASSERT_TRUE(CopyFileA((testsupport::exeDir() + "\\sed.exe").c_str(), (suite_.root() + "\\bin\\sed.exe").c_str(),
                              FALSE));
    }
    // Actions.java as assembly alone writes it.
    std::string assembled() {
        // Called before the case's user.sed is written, so the result is the script with no sed
        // pass applied. Deleting it lets the next run write it afresh.
        EXPECT_EQ(0, Inspector_CodeGen());
        std::string text = testsupport::readFile(file("Actions.java"));
        DeleteFileA(file("Actions.java").c_str());
        return text;
    }

    testsupport::UnattendedBoxes boxes_;
};

struct SedCase {
    const char *name;
    bool sedInBin;
    const char *userSed;  // null: the suite has none
    // Passed to setLogLevel before the run; the cases use 1, 0 and -1.
    int logLevel;
    bool rewritten;
    // True when exactly one launchUserSed box and one log line are expected.
    bool failureReported;
    const char *sedOutput;  // what Actions.java.sed begins with; null: none
};

}  // namespace

TEST_F(SedTest, UserSedRewritesTheScriptOrLeavesItAsAssembled) {
    // A site script changes the text, and without user.sed nothing runs. A bad expression makes
    // sed fail, and its message starts Actions.java.sed. Without sed.exe no output file appears. A
    // failure is reported at levels 1 and -1 but not at 0.
    const SedCase cases[] = {
        {"site script", true, "s/qw.message(\"hello\")/qw.message(\"site\")/\n", 1, true, false, "/*\r\n"},
        {"no site script", true, nullptr, 1, false, false, nullptr},
        // sed's messages stay in its output file.
        {"failing sed, log on", true, "s/unterminated\n", 1, false, true, "sed: "},
        {"failing sed, log off", true, "s/unterminated\n", 0, false, false, "sed: "},
        {"no sed, log on", false, "s/a/b/\n", -1, false, true, nullptr},
        {"no sed, log off", false, "s/a/b/\n", 0, false, false, nullptr},
    };
    for (const SedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Removed so that no case sees the sed.exe or user.sed of the case before.
        DeleteFileA((suite_.root() + "\\bin\\sed.exe").c_str());
        DeleteFileA((suite_.root() + "\\dat\\user.sed").c_str());
        if (c.sedInBin) installSed();
        std::string before = assembled();
        if (c.userSed) {
            ASSERT_TRUE(testsupport::writeFile(suite_.root() + "\\dat\\user.sed", c.userSed));
        }
        // Leftovers in the output folder from the previous case would pass the existence checks
        // below.
        for (const char *f : {"Actions.java.bak", "Actions.java.sed", "user.sed"}) DeleteFileA(file(f).c_str());
        // Reopening with "w" empties the log, so it holds only this case's entries.
        openSection("LOG", "w");
        boxes_.clear();
        setLogLevel(c.logLevel);

        ASSERT_EQ(0, Inspector_CodeGen());
        std::string after = testsupport::readFile(file("Actions.java"));
        if (c.rewritten) {
            std::string expected = before;
            size_t at = expected.find("qw.message(\"hello\")");
            ASSERT_NE(std::string::npos, at);
            // 19 is the length of qw.message("hello"). Everything else, line ends included, must
            // match the assembled text.
            expected.replace(at, 19, "qw.message(\"site\")");
            EXPECT_EQ(expected, after) << "line ends and all else kept";
        } else {
            EXPECT_EQ(before, after);
        }
        // A copy of the assembled script is kept beside it before sed runs.
        EXPECT_EQ(c.userSed != nullptr, testsupport::fileExists(file("Actions.java.bak")));
        // user.sed is copied into the output folder next to the script.
        EXPECT_EQ(c.userSed != nullptr, testsupport::fileExists(file("user.sed")));
        if (c.userSed) {
            EXPECT_EQ(before, testsupport::readFile(file("Actions.java.bak")));
            EXPECT_EQ(c.userSed, testsupport::readFile(file("user.sed")));
        }
        bool ok = false;
        // ok tells whether Actions.java.sed exists at all.
        std::string sedOutput = testsupport::readFile(file("Actions.java.sed"), &ok);
        EXPECT_EQ(c.sedOutput != nullptr, ok);
        if (c.sedOutput) {
            // find returning 0 means the output begins with the expected text.
            EXPECT_EQ(0u, sedOutput.find(c.sedOutput)) << sedOutput;
        }

        auto boxes = boxes_.boxes();
        // lf turns CRLF into LF, so the log compares against kLaunchFailed plus "\n".
        std::string log = lf(testsupport::readFile(file("rec.asc")));
        if (c.failureReported) {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ("launchUserSed", boxes[0].caption);
            // The box text is the message, then CRLF and "System error is  ", followed by text
            // that depends on the system error.
            EXPECT_EQ(0u, boxes[0].text.find(std::string(kLaunchFailed) + "\r\nSystem error is  "));
            EXPECT_EQ(unsigned(MB_OK | MB_ICONWARNING), boxes[0].style);
            EXPECT_EQ(std::string(kLaunchFailed) + "\n", log);
        } else {
            EXPECT_EQ(0u, boxes.size());
            EXPECT_EQ("", log);
        }
    }
}

TEST_F(SedTest, SedRunsInTheOutputDirectoryOverTheAssembledScript) {
    installSed();
    // "w" writes a file relative to the working directory.
    ASSERT_TRUE(testsupport::writeFile(suite_.root() + "\\dat\\user.sed", "/hello/w matched.txt\n"));
    ASSERT_EQ(0, Inspector_CodeGen());
    // matched.txt appears in the output folder, so sed ran there. The line carries the script's
    // eight-space indent and CRLF, so sed read the assembled Actions.java.
    EXPECT_EQ("        qw.message(\"hello\");\r\n", testsupport::readFile(file("matched.txt")));
}
