// Class-path preparation: the recording class path and the variable
// classpath, its restoration at the stop, and the upkeep of the user's list
// of class-path entries in the script settings file.
#include <gtest/gtest.h>

#include <string>

#include "core/loglevel.h"
#include "core/state.h"
#include "launch/classpath.h"
#include "launch/cpupkeep.h"
#include "launch/recstate.h"
#include "tests/launch/launchfixture.h"

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Returns empty when the short name cannot be obtained or does not fit in 1024 bytes.
std::string shortOf(const std::string &path) {
    char buf[1024];
    DWORD n = GetShortPathNameA(path.c_str(), buf, sizeof buf);
    return n && n < sizeof buf ? std::string(buf, n) : std::string();
}

class ClassPathTest : public LaunchTest {
protected:
    // protocol.hooks in the classes folder lets prepareRecordingClassPath succeed. The plain
    // LaunchTest, which lacks it, fails with the box checked in
    // NoSupportClassesIsAFailureWithItsBox.
    void SetUp() override {
        putFile(classesDir() + "\\protocol.hooks");
        support_ = shortOf(classesDir());
        ASSERT_NE("", support_);
        ASSERT_NE(classesDir(), support_) << "the suite folder's long name has a short form";
    }
    std::string support_;
};

}  // namespace

// The classes folder comes first in long form, or after the short-form srv folder when vendor is
// set. The host list follows, minus its own copy of the classes folder with the trailing
// backslash. With boot set, the JDK 1.1 classes.zip and its log line are left out.
TEST_F(ClassPathTest, RecordingClassPathForEachChoice) {
    TempDir lib;
    putFile(lib.file("a.jar"));
    putFile(lib.file("jdk11\\classes.zip"));
    const std::string a = lib.file("a.jar"), zip = lib.file("jdk11\\classes.zip");
    testsupport::makeDirs(classesDir() + "\\srv");
    hostSettings("Java_Env_ClassPath=" + a + ";" + zip + ";" + classesDir() + "\\\r\n");
    const std::string oldZip = "Class path entries with the system classes of a JDK 1.1: " + zip + "\n";
    struct {
        bool vendor, boot;
        std::string cp, log;
    } cases[] = {
        {true, false, support_ + "\\srv;" + classesDir() + ";" + a + ";" + zip, oldZip},
        {false, false, classesDir() + ";" + a + ";" + zip, oldZip},
        {true, true, support_ + "\\srv;" + classesDir() + ";" + a, ""},
        {false, true, classesDir() + ";" + a, ""},
    };
    for (const auto &c : cases) {
        // Each row starts from the same user classpath and a fresh RecordingState; the saved entry
        // then holds "classpath=" and that value.
        SetEnvironmentVariableA("classpath", "C:\\user\\cp");
        recordingState() = RecordingState();
        recordingState().jdkLevel = kJdk14;
        // Only the log written by this row is compared.
        const std::string before = log_.text();
        ASSERT_EQ(0, prepareRecordingClassPath(c.vendor, c.boot));
        const RecordingState &rs = recordingState();
        EXPECT_EQ(support_, rs.supportClassesDir.text);
        EXPECT_EQ(c.cp, rs.recordingClassPath.text) << c.vendor << c.boot;
        EXPECT_EQ(c.cp, envOf("classpath"));
        EXPECT_EQ("classpath=C:\\user\\cp", rs.savedClassPathEntry.text);
        EXPECT_EQ(c.log, log_.text().substr(before.size())) << c.vendor << c.boot;
    }
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(ClassPathTest, MissingEntriesAreLoggedWhenLogging) {
    hostSettings("Java_Env_ClassPath=C:\\missing\\x.jar\r\n");
    // Level 0 logs nothing, and level 1 logs the missing entry once.
    for (int level : {0, 1}) {
        setLogLevel(level);
        ASSERT_EQ(0, prepareRecordingClassPath(false, false));
    }
    EXPECT_EQ("Class path entries that do not exist: C:\\missing\\x.jar\n", log_.text()) << "once: at Brief only";
}

// Restoration puts back the user's value, or unsets the variable when there was none, and it
// clears the saved entry. A second restore without a new prepare leaves the variable alone.
TEST_F(ClassPathTest, RestorationPutsTheUserValueBackOnce) {
    struct {
        const char *before;  // null: unset
        const char *after;
    } cases[] = {{"C:\\user\\cp", "C:\\user\\cp"}, {nullptr, "(unset)"}};
    for (const auto &c : cases) {
        SetEnvironmentVariableA("classpath", c.before);
        ASSERT_EQ(0, prepareRecordingClassPath(false, false));
        EXPECT_NE(c.after, envOf("classpath"));
        restoreClassPathVariable();
        EXPECT_EQ(c.after, envOf("classpath"));
        EXPECT_FALSE(recordingState().savedClassPathEntry.set);
        SetEnvironmentVariableA("classpath", "C:\\set\\later");
        restoreClassPathVariable();
        EXPECT_EQ("C:\\set\\later", envOf("classpath")) << "a stop without a start changes nothing";
    }
}

// Without protocol.hooks the call returns -1 and shows one warning box. It leaves classpath as the
// user set it and the recording class path unset.
TEST_F(LaunchTest, NoSupportClassesIsAFailureWithItsBox) {
    SetEnvironmentVariableA("classpath", "C:\\user\\cp");
    EXPECT_EQ(-1, prepareRecordingClassPath(true, true));
    ASSERT_EQ(1u, boxes_.boxes().size());
    const testsupport::Box box = boxes_.boxes()[0];
    EXPECT_EQ("Error", box.caption);
    EXPECT_EQ("The classpath is empty or doesn't contain brannel classes.\nSet the classpath and restart Mivett.",
              box.text);
    EXPECT_EQ(static_cast<unsigned>(MB_OK | MB_ICONWARNING), box.style);
    EXPECT_EQ("C:\\user\\cp", envOf("classpath"));
    EXPECT_FALSE(recordingState().recordingClassPath.set);
}

// An entry of the variable joins the list only if it is not in the previous value, the list or the
// unused list, compared without regard to case or a trailing backslash. Each new entry is added
// followed by ';'. When nothing is new, the list comes back as given, with no ';' added. For
// example, list "C:\a;" with current "C:\b;C:\d" and previous "C:\b" gives "C:\a;C:\d;", without
// doubling the separator.
TEST(ClassPathUpkeep, NewEntriesOfTheVariableJoinTheList) {
    struct {
        const char *list, *unused, *current, *previous, *result;
    } cases[] = {
        {"C:\\a", "", "C:\\a;C:\\b", "C:\\a;C:\\b", "C:\\a"},       // the variable has not changed
        {"C:\\a", "", "C:\\a;C:\\b", "", "C:\\a;C:\\b;"},
        {"C:\\a", "C:\\c", "C:\\b;C:\\c;c:\\B\\", "", "C:\\a;C:\\b;"},  // kept out, repeated
        {"", "", "C:\\b", "", "C:\\b;"},
        {"C:\\a;", "", "C:\\b;C:\\d", "C:\\b", "C:\\a;C:\\d;"},     // seen before: not new
        {"C:\\a", "", "", "C:\\b", "C:\\a"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.result, upkeepClassPathList(c.list, c.unused, c.current, c.previous))
            << c.list << " | " << c.unused << " | " << c.current << " | " << c.previous;
    }
    // Builds 150 distinct entries, each expected in order after the list.
    std::string many, expected = "C:\\a;";
    for (int i = 0; i < 150; ++i) {
        std::string e = "C:\\lib\\" + std::to_string(i) + ".jar";
        many += e + ";";
        expected += e + ";";
    }
    EXPECT_EQ(expected, upkeepClassPathList("C:\\a", "", many, "")) << "every entry counts, beyond 100";
}

// An existing, writable script file gets Java_Env_ClassPath with the new entry C:\b and
// Java_Env_ClassPath_Unused appended. A read-only one is left as it was, and a missing one is not
// created.
TEST_F(ClassPathTest, ScriptSettingsFileReceivesTheListsWhenWritable) {
    hostSettings("Java_Env_ClassPath=C:\\a\r\nJava_Env_ClassPath_Unused=C:\\c\r\n");
    TempDir dir;
    const std::string script = dir.file("default.cfg");
    const std::string before = "[JavaVM:Options]\r\nJava_Previous_Class_Path=C:\\old\r\n";
    struct {
        bool exists, readOnly, written;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto &c : cases) {
        // Clearing the read-only attribute first lets the delete succeed in every row.
        SetFileAttributesA(script.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(script.c_str());
        if (c.exists) writeFile(script, before);
        if (c.readOnly) SetFileAttributesA(script.c_str(), FILE_ATTRIBUTE_READONLY);
        pluginState().scriptConfigFile.assign(script.c_str());
        SetEnvironmentVariableA("classpath", "C:\\b;C:\\c");
        ASSERT_EQ(0, prepareRecordingClassPath(false, false));
        bool ok = false;
        std::string after = readFile(script, &ok);
        EXPECT_EQ(c.exists, ok);
        if (c.written) {
            EXPECT_EQ(before + "Java_Env_ClassPath=C:\\a;C:\\b;\r\nJava_Env_ClassPath_Unused=C:\\c\r\n", after);
        } else if (c.exists) {
            EXPECT_EQ(before, after);
        }
        EXPECT_EQ(classesDir() + ";C:\\a", recordingState().recordingClassPath.text)
            << "the class path takes the list as read";
    }
    SetFileAttributesA(script.c_str(), FILE_ATTRIBUTE_NORMAL);
}
