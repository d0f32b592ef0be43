// The JDK check: getJDKVersion(null) and the JDK level it gives.
#include <gtest/gtest.h>

#include <cstdlib>

#include "companion/jvenvkit.h"
#include "launch/jdkcheck.h"
#include "tests/support/javaenv.h"

using testsupport::UnattendedBoxes;

namespace {

std::string takeOwned(char *owned) {
    // A null result becomes "<null>" so it can be compared as text; any other result is owned by
    // the caller and freed.
    if (!owned) return "<null>";
    std::string out = owned;
    std::free(owned);
    return out;
}

// The banner a 1.5 runtime prints; the version read from it is the quoted text.
const char kBanner15[] =
    "java version \"1.5.0_06\"\n"
    "Java(TM) 2 Runtime Environment, Standard Edition (build 1.5.0_06-b05)\n"
    "Java HotSpot(TM) Client VM (build 1.5.0_06-b05, mixed mode, sharing)\n";

}  // namespace

TEST(JdkClassification, FirstMatchingSubstringInTableOrder) {
    struct {
        const char *version;
        int level;
    } cases[] = {
        {"1.6.0", kJdk16},          {"1.5.0_06", kJdk15},     {"1.4.2", kJdk14},
        {"1.3.1", kJdk13},          {"1.2.2", kJdk12},        {"1.1.8", kJdkOther},
        {"1.7.0", kJdkOther},       {"", kJdkOther},          {"21.6.0", kJdk16},
        {"1.2 and 1.5", kJdk15},    {"1.5/1.2", kJdk15},      {"1.3.1_1.4", kJdk14},
        {"1.1.6", kJdkRefused},     {"1.1.5", kJdkRefused},   {"JDK 1.1.5_01", kJdkRefused},
        {"1.1.7", kJdkOther},       {nullptr, kJdkUndetermined},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.level, classifyJdkVersion(c.version)) << (c.version ? c.version : "<null>");
    }
}

class JdkCheckTest : public ::testing::Test {
protected:
    // The recording state is global, so it is reset before and after each test to keep one test's
    // level and version text out of the next.
    void SetUp() override { recordingState() = RecordingState(); }
    void TearDown() override { recordingState() = RecordingState(); }
    JavaEnv java_;
    UnattendedBoxes boxes_;
};

// The rows show the order of sources: the registered JDK's CurrentVersion, then the JRE's, then
// the banner of java.exe on PATH. An empty JDK value falls through to the JRE. The banner version
// may be quoted or not, and a banner without a version gives null.
TEST_F(JdkCheckTest, VersionComesFromJdkThenJreThenJavaOnPath) {
    struct {
        const char *jdk;  // null: not registered
        const char *jre;
        const char *banner;  // null: no java.exe on PATH
        const char *version;
    } cases[] = {
        {"1.5", "1.4", kBanner15, "1.5"},
        {nullptr, "1.4", kBanner15, "1.4"},
        {"", "1.3", nullptr, "1.3"},
        {nullptr, nullptr, kBanner15, "1.5.0_06"},
        {nullptr, nullptr, "openjdk version \"11.0.2\" 2019-01-15\n", "11.0.2"},
        {nullptr, nullptr, "java version 1.3.1\n", "1.3.1"},
        {nullptr, nullptr, "Error: no VM\n", "<null>"},
        {nullptr, nullptr, nullptr, "<null>"},
    };
    for (const auto &c : cases) {
        JavaEnv env;
        if (c.jdk) env.reg.setString(HKEY_LOCAL_MACHINE, kJdkKey, "CurrentVersion", c.jdk);
        if (c.jre) env.reg.setString(HKEY_LOCAL_MACHINE, kJreKey, "CurrentVersion", c.jre);
        if (c.banner) env.installJava(c.banner);
        EXPECT_EQ(c.version, takeOwned(getJDKVersion(nullptr)))
            << (c.jdk ? c.jdk : "-") << " / " << (c.jre ? c.jre : "-") << " / " << (c.banner ? c.banner : "-");
    }
}

TEST_F(JdkCheckTest, VersionOfAGivenJavaHome) {
    testsupport::TempDir home;
    testsupport::makeDirs(home.file("bin"));
    java_.installJava("java version \"1.4.2_03\"\n", home.file("bin"));
    // A given Java home is read through its bin\java.exe; a trailing backslash gives the same
    // result, and a home without one gives null.
    EXPECT_EQ("1.4.2_03", takeOwned(getJDKVersion(home.path().c_str())));
    EXPECT_EQ("1.4.2_03", takeOwned(getJDKVersion((home.path() + "\\").c_str())));
    testsupport::TempDir empty;
    EXPECT_EQ("<null>", takeOwned(getJDKVersion(empty.path().c_str())));
}

TEST_F(JdkCheckTest, CheckSetsLevelAndVersionText) {
    java_.reg.setString(HKEY_LOCAL_MACHINE, kJdkKey, "CurrentVersion", "1.6");
    // The check returns 0 and stores both the level and the version text. Version 1.8 counts as
    // other and still passes without a box.
    EXPECT_EQ(0, checkJdkVersion());
    EXPECT_EQ(kJdk16, recordingState().jdkLevel);
    EXPECT_EQ("1.6", recordingState().jdkVersionText.text);

    java_.reg.setString(HKEY_LOCAL_MACHINE, kJdkKey, "CurrentVersion", "1.8");
    EXPECT_EQ(0, checkJdkVersion());
    EXPECT_EQ(kJdkOther, recordingState().jdkLevel);
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(JdkCheckTest, RefusedVersionShowsBoxAndKeepsLevel) {
    recordingState().jdkLevel = kJdk14;
    java_.installJava("java version \"1.1.6\"\n");
    // A refused version fails with -1 and shows one warning box. The level stays as it was, but
    // the version text is stored.
    EXPECT_EQ(-1, checkJdkVersion());
    EXPECT_EQ(kJdk14, recordingState().jdkLevel);
    EXPECT_EQ("1.1.6", recordingState().jdkVersionText.text);
    auto boxes = boxes_.boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Unable to record application", boxes[0].caption);
    EXPECT_EQ("Mivett identified JDK 1.1.6, and is unable to record your application.\n"
              "Please install JDK 1.1.7 or higher, or consult Quarrow customer support operation.",
              boxes[0].text);
    EXPECT_EQ(static_cast<unsigned>(MB_OK | MB_ICONWARNING | MB_SETFOREGROUND), boxes[0].style);
}

TEST_F(JdkCheckTest, NoJavaFailsWithoutMessage) {
    recordingState().jdkLevel = kJdk13;
    recordingState().jdkVersionText.assign("1.3");
    // With no Java anywhere the check fails without a box, keeps the level and clears the version
    // text.
    EXPECT_EQ(-1, checkJdkVersion());
    EXPECT_EQ(kJdk13, recordingState().jdkLevel);
    EXPECT_FALSE(recordingState().jdkVersionText.set);
    EXPECT_TRUE(boxes_.boxes().empty());
}
