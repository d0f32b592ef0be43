// The host settings file mivett.ini as the launch reads it.
#include <gtest/gtest.h>

#include <string>

#include "launch/settingscheck.h"
#include "settings/hostsettings.h"
#include "tests/support/logcapture.h"

using testsupport::ScopedEnv;
using testsupport::TempDir;

TEST(HostSettings, ASettingsPathPast259CharactersIsNamedInTheLog) {
    LogCapture log;
    TempDir top;
    struct Case {
        size_t rootLength;
        bool reported;
    } cases[] = {{100, false}, {300, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rootLength);
        std::string root = top.path();
        while (root.size() < c.rootLength) root += "\\" + std::string(30, 'r');
        root.resize(c.rootLength);
        testsupport::makeDirs(root + "\\config");
        testsupport::writeFile(root + "\\config\\mivett.ini", "[JavaVM:Options]\r\nJava_SaveParams=7\r\n");
        ScopedEnv env("QW_ROOT", root.c_str());
        const std::string before = log.text();
        // At 100 characters the whole ini path stays within 259 and the file's 7 is read. At 300
        // the file cannot be read, so the default comes back.
        EXPECT_EQ(c.reported ? "dflt" : "7", readHostSetting("Java_SaveParams", "dflt"));
        reportUnreachableHostSettings();
        // The capture keeps the output of earlier rows, so only the text this row added is
        // compared.
        const std::string added = log.text().substr(before.size());
        const std::string line = "Error : the host settings file " + root +
                                 "\\config\\mivett.ini is past 259 characters and cannot be read; its defaults "
                                 "are used (move the suite to a shorter folder)\n";
        EXPECT_EQ(c.reported ? line : "", added);
    }
}
