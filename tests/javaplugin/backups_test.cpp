// The user's folders, and the restorations of the property files' backups,
// on the Wine user's real folders.
#include <gtest/gtest.h>

#include "javaplugin/backups.h"
#include "javaplugin/propedit.h"
#include "javaplugin/userdirs.h"
#include "sink/log.h"
#include "tests/javaplugin/userfolder.h"
#include "tests/support/logcapture.h"
#include "win/env.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The key editPropertyFile sets, '=' included, as the plugin's property lines hold it.
const char kParams[] = "javaplugin.jre.params=";

}  // namespace

TEST(UserDirs, FoldersOfTheCurrentUser) {
    // The platform's own view of the user's folders, through its variables.
    const std::string profile = win::environmentVariable("USERPROFILE");
    const std::string appData = win::environmentVariable("APPDATA");
    ASSERT_FALSE(profile.empty());
    ASSERT_FALSE(appData.empty());
    // LogCapture collects what the code logs. The empty text checked at the end shows that no
    // lookup logged a failure.
    LogCapture log;
    EXPECT_EQ(profile + "\\.java\\", findProfileJavaDir());
    // After releaseUserenv, the next lookup must load userenv.dll again and give the same folder.
    releaseUserenv();
    EXPECT_EQ(profile + "\\.java\\", findProfileJavaDir()) << "userenv.dll loaded afresh";
    EXPECT_EQ(appData + "\\Sun\\Java\\Deployment\\", findDeploymentDir());
    std::string folder;
    ASSERT_TRUE(findAppDataFolder(folder));
    EXPECT_EQ(appData, folder);
    EXPECT_EQ("", log.text());
}

TEST(RestoreBackup, BackupReplacesTheFile) {
    // Each case says whether the file and its backup exist and what the file holds afterwards. An
    // existing backup replaces the file, no backup leaves the file as it was, and with neither
    // nothing is made. In every case the backup is gone afterwards.
    struct {
        bool file, backup;
        const char *after;  // null: no file
    } cases[] = {
        {true, true, "original"}, {false, true, "original"}, {true, false, "edited"}, {false, false, nullptr},
    };
    LogCapture log;
    for (const auto &c : cases) {
        TempDir dir;
        if (c.file) writeFile(dir.file("properties"), "edited");
        if (c.backup) writeFile(dir.file("bk_properties"), "original");
        restoreBackup(dir.file("properties"), dir.file("bk_properties"));
        bool ok = false;
        std::string after = readFile(dir.file("properties"), &ok);
        EXPECT_EQ(c.after != nullptr, ok) << c.file << c.backup;
        if (c.after) {
            EXPECT_EQ(c.after, after) << c.file << c.backup;
        }
        EXPECT_FALSE(fileExists(dir.file("bk_properties")));
    }
    EXPECT_EQ("", log.text());
}

TEST(RestoreBackup, RefusedMoveStillGivesTheFileItsBytes) {
    LogCapture log;
    TempDir dir;
    const std::string file = dir.file("properties"), backup = dir.file("bk_properties");
    writeFile(file, "edited");
    writeFile(backup, "original");
    // Holding the backup open with only FILE_SHARE_READ makes the rename fail. The file must still
    // get the backup's bytes, and the failure is logged.
    HANDLE held = CreateFileA(backup.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    restoreBackup(file, backup);
    CloseHandle(held);
    EXPECT_EQ("Failed to rename file: " + backup + ". ", log.text());
    EXPECT_EQ("original", readFile(file));
    EXPECT_EQ("original", readFile(backup)) << "the backup stays for the next restoration";
    // With the handle closed, a second restoration succeeds and removes the backup.
    restoreBackup(file, backup);
    EXPECT_EQ("original", readFile(file));
    EXPECT_FALSE(fileExists(backup));
}

class ProfileBackupsTest : public ::testing::Test {
protected:
    // folder_ is the user's real profile folder. The test refuses to run where property files
    // already exist there, so it never overwrites the user's own.
    void SetUp() override { ASSERT_FALSE(folder_.heldPropertyFiles()) << folder_.dir() << " has files of its own"; }
    UserFolder folder_{findProfileJavaDir()};
    LogCapture log_;
};

TEST_F(ProfileBackupsTest, EveryBackupIsPutBack) {
    const struct {
        const char *name, *text;
    } files[] = {{"properties131", "a=1\r\njavaplugin.jre.params=-Xmx96m\r\n"},
                 {"properties142_03", "b=2\r\n"},
                 {"properties150", "untouched\r\n"}};
    writeFile(folder_.file("properties131"), files[0].text);
    writeFile(folder_.file("properties142_03"), files[1].text);
    writeFile(folder_.file("properties150"), files[2].text);
    editPropertyFile(kParams, folder_.dir(), "properties131", "-Xrunjvmtap");
    editPropertyFile(kParams, folder_.dir(), "properties142_03", "-Xrunjvmtap");
    ASSERT_NE(files[0].text, readFile(folder_.file("properties131")));
    // An edit interrupted after the file was deleted leaves only its backup.
    writeFile(folder_.file("bk_properties160"), "c=3\r\n");

    restoreProfileBackups();
    // properties150 was never edited and stays as written, while the edited files get their
    // originals back.
    for (const auto &f : files) EXPECT_EQ(f.text, readFile(folder_.file(f.name))) << f.name;
    EXPECT_EQ("c=3\r\n", readFile(folder_.file("properties160")));
    for (const char *b : {"bk_properties131", "bk_properties142_03", "bk_properties160"}) {
        EXPECT_FALSE(fileExists(folder_.file(b))) << b;
    }
    EXPECT_EQ("", log_.text());
}

TEST_F(ProfileBackupsTest, InterruptedRecordingIsUndoneByTheNextPreparation) {
    const std::string original = "a=1\r\njavaplugin.jre.params=-Xmx96m\r\n";
    writeFile(folder_.file("properties131"), original);
    editPropertyFile(kParams, folder_.dir(), "properties131", "-Xrunjvmtap");
    // The recording ends without its stop; the next one prepares again:
    // backups left behind are put back before the new edit.
    restoreProfileBackups();
    EXPECT_EQ(original, readFile(folder_.file("properties131")));
    editPropertyFile(kParams, folder_.dir(), "properties131", "-Xrunjvmtap -Dsecond=1");
    // The new backup holds the original, not the first edit's text, because the restoration ran
    // before this edit.
    EXPECT_EQ(original, readFile(folder_.file("bk_properties131")));
    restoreProfileBackups();  // the stop of that recording
    EXPECT_EQ(original, readFile(folder_.file("properties131")));
    EXPECT_FALSE(fileExists(folder_.file("bk_properties131")));
}

TEST(DeploymentBackup, PutBackInTheDeploymentFolder) {
    const std::string dir = findDeploymentDir();
    ASSERT_FALSE(dir.empty());
    LogCapture log;
    // Only where the deployment folder is absent: the restoration must not create it.
    if (!fileExists(dir)) {
        restoreDeploymentBackup();  // no folder: nothing to do, nothing made
        EXPECT_FALSE(fileExists(dir));
    }
    UserFolder folder(dir);
    ASSERT_FALSE(folder.heldPropertyFiles()) << dir << " has files of its own";
    const std::string original = "deployment.javapi.jre.1.6.0_20.args=-Xmx96m\r\ndeployment.version=1.6\r\n";
    writeFile(folder.file("deployment.properties"), original);
    editPropertyFile("deployment.javapi.jre.1.6.0_20.args=", dir, "deployment.properties", " -agentlib:jvmtap");
    // The edit drops the args line from its place and appends it, after a blank line, with the new
    // value.
    EXPECT_EQ("deployment.version=1.6\r\n\r\ndeployment.javapi.jre.1.6.0_20.args= -agentlib:jvmtap",
              readFile(folder.file("deployment.properties")));
    restoreDeploymentBackup();
    EXPECT_EQ(original, readFile(folder.file("deployment.properties")));
    EXPECT_FALSE(fileExists(folder.file("bk_deployment.properties")));
    EXPECT_EQ("", log.text());
}

// Run by the test "javaplugin_no_userenv", where userenv.dll cannot be
// loaded; skipped elsewhere.
TEST(UserDirsWithoutUserenv, ProfileFolderUnderTheWindowsFolder) {
    // Runs only when MIVJAVA_NO_USERENV is 1, the setting of that test run.
    if (win::environmentVariable("MIVJAVA_NO_USERENV") != "1") GTEST_SKIP() << "userenv.dll is loadable here";
    LogCapture log;
    // Without userenv.dll, the profile folder falls back to SystemRoot\Profiles\USERNAME\.java\.
    // The failed load is logged with the system's text for ERROR_MOD_NOT_FOUND.
    const std::string expected = win::environmentVariable("SystemRoot") + "\\Profiles\\" + win::environmentVariable("USERNAME") + "\\.java\\";
    EXPECT_EQ(expected, findProfileJavaDir());
    EXPECT_EQ("Failed to load or reference userenv.dll: " + systemErrorText(ERROR_MOD_NOT_FOUND) + " ", log.text());
    releaseUserenv();
}
