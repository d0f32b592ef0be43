// The deployment properties of the 1.6 plug-ins: the line, which versions
// count, and the backup that gives back the file as it was before the
// recording, with several versions and after an interrupted recording.
#include <gtest/gtest.h>

#include <string>

#include "javaplugin/backups.h"
#include "javaplugin/deployment.h"
#include "tests/javaplugin/pluginfixture.h"

using testsupport::fileExists;
using testsupport::readFile;

namespace {

// The user's own args line for 1.6.0_20 is expected to be dropped and re-added at the end of the
// configured file. The backup must keep this text verbatim.
const char kOriginal[] = "#user's settings\r\ndeployment.javapi.jre.1.6.0_20.args=-Xmx64m\r\nb=2\r\n";

class DeploymentTest : public JPluginTest {
protected:
    std::string file() const { return deploy_.file("deployment.properties"); }
    // The backup name is the file name prefixed with "bk_". The held name is the backup name with
    // ".first" appended.
    std::string backup() const { return deploy_.file("bk_deployment.properties"); }
    std::string held() const { return deploy_.file("bk_deployment.properties.first"); }
    // The arguments for the suite of the test, as configureDeploymentProperties makes them.
    std::string args(const std::string &vmParams) const {
        std::string s = shortClasses();
        for (char &c : s) {
            if (c == '\\') c = '/';
        }
        // The expected line includes the srv entry but no boot entry, with a trailing "; " before
        // the VM parameters.
        return " -agentlib:jvmtap -Xbootclasspath/p:" + s + ";" + s + "/srv; " + vmParams;
    }
};

}  // namespace

// The arguments are the classes folder and then the srv and boot flags. Backslashes become
// slashes, and "; " separates the boot path from the VM parameters even when those are empty.
TEST(DeploymentArgs, BootPathHoldsTheClassesFolderThenSrvAndBootAsAsked) {
    EXPECT_EQ(" -agentlib:jvmtap -Xbootclasspath/p:E:/PROGRA~1/SUITE/classes;E:/PROGRA~1/SUITE/classes/srv; -Xmx96m",
              deploymentArgs("E:\\PROGRA~1\\SUITE\\classes", true, false, "-Xmx96m"));
    EXPECT_EQ(" -agentlib:jvmtap -Xbootclasspath/p:E:/Q;E:/Q/boot; -Dp=C:\\x",
              deploymentArgs("E:\\Q", false, true, "-Dp=C:\\x"));
    EXPECT_EQ(" -agentlib:jvmtap -Xbootclasspath/p:E:/Q;E:/Q/srv;E:/Q/boot; ", deploymentArgs("E:\\Q", true, true, ""));
}

TEST_F(DeploymentTest, OnlyVersionsThatBeginWith16Dot) {
    putFile(file(), kOriginal);
    // "1.6" alone and 1.5 versions do not count. The call returns 0, leaves the file untouched and
    // makes no backup.
    registerVersion("1.6", top_.path());
    registerVersion("1.5.0_06", top_.path());
    EXPECT_EQ(0, configureDeploymentProperties("-Xmx96m", true));
    EXPECT_EQ(kOriginal, readFile(file()));
    EXPECT_FALSE(fileExists(backup()));

    registerVersion("1.6.0_20", top_.path());
    // Once 1.6.0_20 is registered the call returns 1. The user's line for that version leaves its
    // place and the new line follows a blank line at the end.
    EXPECT_EQ(1, configureDeploymentProperties("-Xmx96m", true));
    EXPECT_EQ("#user's settings\r\nb=2\r\n\r\ndeployment.javapi.jre.1.6.0_20.args=" + args("-Xmx96m"),
              readFile(file()));
    EXPECT_EQ(kOriginal, readFile(backup()));
    restoreDeploymentBackup();
    EXPECT_EQ(kOriginal, readFile(file()));
}

TEST_F(DeploymentTest, SeveralVersionsKeepTheFirstBackup) {
    putFile(file(), kOriginal);
    registerVersion("1.6.0_10", top_.path());
    registerVersion("1.6.0_20", top_.path());
    // With two 1.6 versions there is one backup, holding the file as it was before either line was
    // written, and no held file is created.
    EXPECT_EQ(1, configureDeploymentProperties("", true));
    const std::string text = readFile(file());
    EXPECT_NE(std::string::npos, text.find("deployment.javapi.jre.1.6.0_10.args=" + args("")));
    EXPECT_NE(std::string::npos, text.find("deployment.javapi.jre.1.6.0_20.args=" + args("")));
    EXPECT_EQ(kOriginal, readFile(backup()));
    EXPECT_FALSE(fileExists(held()));
    restoreDeploymentBackup();
    EXPECT_EQ(kOriginal, readFile(file()));
    EXPECT_EQ("", log_.text());
}

// Each case imitates a recording that stopped midway. In the first a backup of the original
// remains. In the second the original was set aside as the held file while the backup holds an
// edited text. Both must end with the backup equal to kOriginal.
TEST_F(DeploymentTest, WhatAnInterruptedRecordingLeftGoesBackFirst) {
    registerVersion("1.6.0_10", top_.path());
    registerVersion("1.6.0_20", top_.path());
    struct {
        const char *label;
        std::string fileText, backupText, heldText;  // empty: none
    } cases[] = {
        {"backup left", "edited\r\ndeployment.javapi.jre.1.6.0_20.args=x", kOriginal, ""},
        {"first backup set aside", "edited twice", "edited once", kOriginal},
    };
    for (const auto &c : cases) {
        putFile(file(), c.fileText);
        putFile(backup(), c.backupText);
        if (!c.heldText.empty()) putFile(held(), c.heldText);
        EXPECT_EQ(1, configureDeploymentProperties("", false)) << c.label;
        EXPECT_EQ(kOriginal, readFile(backup())) << c.label;
        // The held copy is recovered before the restore runs. Only in that order does the file end
        // up as the original with both backup files gone.
        recoverHeldDeploymentBackup();
        restoreDeploymentBackup();
        EXPECT_EQ(kOriginal, readFile(file())) << c.label;
        EXPECT_FALSE(fileExists(backup())) << c.label;
        EXPECT_FALSE(fileExists(held())) << c.label;
    }
}
