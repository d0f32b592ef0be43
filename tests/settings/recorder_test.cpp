// The recorder settings of jprops.ini: the file our package installs turns
// the hooks' authentication on; a suite's own file without the key keeps
// every hook served.
#include <gtest/gtest.h>

#include "settings/recorder.h"
#include "tests/support/testsupport.h"

using testsupport::readFile;
using testsupport::TempSuite;

TEST(RecorderSettings, AuthenticationIsOnInThePackagedFileAndOffWhereTheKeyIsMissing) {
    // The build's suite holds the dat folder that the package installs.
    const std::string packaged = readFile(testsupport::exeDir() + "\\..\\dat\\jprops.ini");
    ASSERT_NE(std::string::npos, packaged.find("[Recorder]")) << packaged;
    struct Case {
        const char *name;
        std::string jprops;
        bool authenticate;
    } cases[] = {
        {"the package's jprops.ini", packaged, true},
        {"a suite's own without the key", "[Recorder]\r\nRecordThinkTime=1\r\nUseDllHook=1\r\n", false},
        {"the key set to 0", "[Recorder]\r\nAuthenticateHooks=0\r\n", false},
        {"no jprops.ini at all", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempSuite suite;
        if (!c.jprops.empty()) suite.writeJprops(c.jprops);
        recorderSettings() = RecorderSettings();
        ASSERT_TRUE(readRecorderSettings());
        EXPECT_EQ(c.authenticate, recorderSettings().authenticateHooks);
    }
    recorderSettings() = RecorderSettings();
}
