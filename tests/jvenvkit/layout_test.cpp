// The embedded suite folder of the build, found from the library's location.
#include <gtest/gtest.h>

#include "companion/jvenvkit.h"
#include "companion/pathfix.h"
#include "tests/jvenvkit/owned_text.h"
#include "tests/support/testsupport.h"

using namespace testsupport;

// The values come from the build's jprops.ini. A key that is absent reads back as "<missing>", and
// the message then names which section and key lacked its default.
TEST(Layout, DefaultPropertiesAreRead) {
    // Unsetting QW_ROOT makes the root come from the library's location, so the build's own suite
    // folder is read.
    ScopedEnv env("QW_ROOT", nullptr);
    struct Case { const char *section, *key, *value; } cases[] = {
        {"Recorder", "RecordThinkTime", "1"},
        {"Recorder", "UseQwApi", "1"},
        {"Recorder", "MaxLengthOfMethod", "3000"},
        {"Recorder", "UseDllHook", "1"},
        {"Recorder", "OutputRedirection", "0"},
        {"Recorder", "UseLocalVendorClasses", "1"},
        {"Recorder", "LoadParentFirst", "0"},
        {"Debug", "RecorderLogLevel", "Brief"},
    };
    for (const auto &c : cases) {
        char buf[64];
        getJpropsValue("jprops.ini", c.section, c.key, "<missing>", buf, sizeof buf);
        EXPECT_STREQ(c.value, buf) << c.section << "/" << c.key;
    }
}

TEST(Layout, SuiteFilesExist) {
    ScopedEnv env("QW_ROOT", nullptr);
    char settings[PATHFIX_BUFFER_SIZE];
    // GetFullPath returns 0 on success.
    ASSERT_EQ(0, GetFullPath(PATHFIX_CONFIG_FILE, 0, "mivett.ini", settings));
    EXPECT_TRUE(fileExists(settings)) << settings;
    std::string classes = takeOwned(getQwClassesDir());
    // The classes folder has no trailing backslash, so each name starts with one.
    for (const char *hooks : {"\\protocol.hooks", "\\user.hooks"}) {
        EXPECT_TRUE(fileExists(classes + hooks)) << classes + hooks;
    }
}
