// The edit of a property file's key line, with its backup, on real files in
// the Wine user's profile Java directory: after every case the user's file
// holds its original bytes under its own name, or the edited text with the
// original in the backup.
#include <gtest/gtest.h>

#include "core/loglevel.h"
#include "javaplugin/propedit.h"
#include "javaplugin/userdirs.h"
#include "sink/log.h"
#include "tests/javaplugin/faultycalls.h"
#include "tests/javaplugin/userfolder.h"
#include "tests/support/logcapture.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The key includes its '=', so the value is whatever follows it on its line.
const char kKey[] = "javaplugin.jre.params=";
// CR LF lines with the key in the middle, so an edit visibly moves the key line to the end.
const char kOriginal[] = "a=1\r\njavaplugin.jre.params=-Xmx96m\r\nb=2\r\n";

class PropEditTest : public ::testing::Test {
protected:
    // The tests write and delete properties131 and bk_properties131 in the real profile folder. If
    // that folder already held property files or backups, the test stops before anything is
    // touched.
    void SetUp() override { ASSERT_FALSE(folder_.heldPropertyFiles()) << folder_.dir() << " has files of its own"; }

    std::string file() const { return folder_.file("properties131"); }
    std::string backup() const { return folder_.file("bk_properties131"); }
    // Every edit targets properties131 in that folder; its backup is the same name with bk_ in
    // front, as backup() spells out.
    void edit() { editPropertyFile(kKey, folder_.dir(), "properties131", "-Xrunjvmtap"); }

    // The folder is made if it is missing; on destruction, whatever the test added is removed
    // again.
    UserFolder folder_{findProfileJavaDir()};
    LogCapture log_;
};

}  // namespace

// The first key occurrence is dropped from the key up to and including its line end, and any text
// before the key on that line is kept. A CR LF plus the new key line, with no line end after it,
// is then appended. So "a=1" gains a single CR LF, while "a=1\r\n" ends with an empty line before
// the key.
TEST(PropertyCompose, KeyLineMovesToTheEnd) {
    struct {
        const char *label, *old, *composed;
    } cases[] = {
        {"key in the middle", "a=1\r\njavaplugin.jre.params=-Xmx96m\r\nb=2\r\n",
         "a=1\r\nb=2\r\n\r\njavaplugin.jre.params=NEW"},
        {"text before the key stays", "a=1\r\n# javaplugin.jre.params=-Xmx96m\r\nb=2\r\n",
         "a=1\r\n# b=2\r\n\r\njavaplugin.jre.params=NEW"},
        {"no key, line end at the end", "a=1\r\n", "a=1\r\n\r\njavaplugin.jre.params=NEW"},
        {"no key, no line end", "a=1", "a=1\r\njavaplugin.jre.params=NEW"},
        {"key on the last line without line end", "a=1\r\njavaplugin.jre.params=-Xmx96m",
         "a=1\r\n\r\njavaplugin.jre.params=NEW"},
        {"LF line ends", "javaplugin.jre.params=x\nb=2\n", "b=2\n\r\njavaplugin.jre.params=NEW"},
        {"only the first occurrence", "javaplugin.jre.params=1\njavaplugin.jre.params=2\n",
         "javaplugin.jre.params=2\n\r\njavaplugin.jre.params=NEW"},
    };
    for (const auto &c : cases) EXPECT_EQ(c.composed, composePropertyText(c.old, kKey, "NEW")) << c.label;
}

// A successful edit logs nothing; the file holds the composed text and the backup holds the
// original bytes.
TEST_F(PropEditTest, EditKeepsBackupOfTheOriginal) {
    writeFile(file(), kOriginal);
    edit();
    EXPECT_EQ("a=1\r\nb=2\r\n\r\njavaplugin.jre.params=-Xrunjvmtap", readFile(file()));
    EXPECT_EQ(kOriginal, readFile(backup()));
    EXPECT_EQ("", log_.text());

    // A value larger than the file and than any fixed room is written whole.
    std::string big(70000, 'v');
    writeFile(file(), kOriginal);
    editPropertyFile(kKey, folder_.dir(), "properties131", big);
    EXPECT_EQ("a=1\r\nb=2\r\n\r\njavaplugin.jre.params=" + big, readFile(file()));
    EXPECT_EQ(kOriginal, readFile(backup()));
}

// Without the file there is nothing to back up: one line is logged, and neither the file nor a
// backup appears.
TEST_F(PropEditTest, MissingFileIsNotCreated) {
    edit();
    EXPECT_EQ("File not found: " + file(), log_.text());
    EXPECT_FALSE(fileExists(file()));
    EXPECT_FALSE(fileExists(backup()));
}

TEST_F(PropEditTest, BackupNotMadeLeavesFileUntouched) {
    writeFile(file(), kOriginal);
    // A folder named like the backup keeps the backup from being made, so the edit stops before
    // touching the file.
    ASSERT_TRUE(CreateDirectoryA(backup().c_str(), nullptr));  // a folder where the backup would go
    edit();
    EXPECT_EQ("File not found: " + backup(), log_.text());
    EXPECT_EQ(kOriginal, readFile(file()));
}

// For each injected fault, the log gains exactly the expected line and the original bytes are back
// under the file's own name. No backup remains, so it was moved back rather than left beside the
// file.
TEST_F(PropEditTest, EveryFailedStepPutsTheOriginalBack) {
    enum Fault { OpenBackup, CreateFile, EmptyBackup, ReadBackup, WriteFails, WritesNothing, WritesPart };
    struct {
        const char *label;
        Fault fault;
        std::string original;
        std::string log;  // with <file>, <backup> and <error> filled in below
    } cases[] = {
        {"backup cannot be opened", OpenBackup, kOriginal, "Failed to open file: <backup>. <error> "},
        {"file cannot be created", CreateFile, kOriginal, "Failed to open file: <file>"},
        {"backup empty", EmptyBackup, "", "Failed to read file: <backup>"},
        {"backup unreadable", ReadBackup, kOriginal, "Failed to read file: <backup>"},
        {"write fails", WriteFails, kOriginal, "Failed to write to file <file> due o the following error:\n<error>\n"},
        {"write writes nothing", WritesNothing, kOriginal, "Failed to write to file: <file>\n"},
        {"write cut short", WritesPart, kOriginal, "Failed to write to file: <file>\n"},
    };
    for (const auto &c : cases) {
        // Log text from earlier cases is kept, so only this case's addition is compared.
        std::string before = log_.text();
        writeFile(file(), c.original);
        // The system text of this error fills <error>; the disk-full case replaces it inside the
        // failWrites call.
        DWORD error = ERROR_ACCESS_DENIED;
        {
            // Faults last only for this block, so the checks below read the files with the normal
            // calls.
            FaultyCalls faults;
            switch (c.fault) {
            case OpenBackup: faults.failOpen(backup(), error); break;
            case CreateFile: faults.failOpen(file(), error); break;
            // No fault is injected: an empty original gives an empty backup, and that alone makes
            // reading the backup fail.
            case EmptyBackup: break;
            case ReadBackup: faults.failReads(ERROR_READ_FAULT); break;
            case WriteFails: faults.failWrites(error = ERROR_DISK_FULL); break;
            // Writes report fewer bytes than asked; 0 and 0.5 cover nothing written and part
            // written.
            case WritesNothing: faults.shortWrites(0); break;
            case WritesPart: faults.shortWrites(0.5); break;
            }
            edit();
        }
        std::string expected = c.log;
        for (auto [mark, text] : {std::pair<std::string, std::string>{"<file>", file()},
                                  {"<backup>", backup()}, {"<error>", systemErrorText(error)}}) {
            // Every occurrence of each mark is replaced, searching again from the start after each
            // replacement.
            for (size_t at; (at = expected.find(mark)) != std::string::npos;) expected.replace(at, mark.size(), text);
        }
        EXPECT_EQ(before + expected, log_.text()) << c.label;
        EXPECT_EQ(c.original, readFile(file())) << c.label;
        EXPECT_FALSE(fileExists(backup())) << c.label << ": the backup was not moved back";
    }
}

// The holding handle shares read only, so opening the file for writing and renaming the backup
// over it are both refused. The edit logs both failures, and the original survives under both
// names.
TEST_F(PropEditTest, RefusedRenameStillLeavesTheOriginalUnderItsName) {
    // The file is held open by another program: it can be neither replaced
    // nor created, and the backup cannot be moved back over it.
    writeFile(file(), kOriginal);
    HANDLE held = CreateFileA(file().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    edit();
    CloseHandle(held);
    EXPECT_EQ("Failed to open file: " + file() + "Failed to rename file: " + backup() + ". ", log_.text());
    EXPECT_EQ(kOriginal, readFile(file()));
    EXPECT_EQ(kOriginal, readFile(backup()));

    // The backup is held open when the write fails: it cannot be moved, so
    // its bytes are copied back.
    DeleteFileA(backup().c_str());
    std::string before = log_.text();
    {
        FaultyCalls faults;
        faults.failWrites(ERROR_DISK_FULL);
        // With the backup held open during the failed write, the rename back fails. The original
        // bytes reach the file by copying, as the check inside the block shows while the faults
        // are still active.
        faults.holdOpenOnWrite(backup());
        edit();
        EXPECT_EQ(kOriginal, readFile(file()));
    }
    EXPECT_EQ(before + "Failed to write to file " + file() + " due o the following error:\n" +
                  systemErrorText(ERROR_DISK_FULL) + "\nFailed to rename file: " + backup() + ". ",
              log_.text());
    EXPECT_EQ(kOriginal, readFile(file()));
}

TEST_F(PropEditTest, NothingIsLoggedWithTheLogOff) {
    // Level 0 silences every log line, including those for a missing file and for an empty backup.
    setLogLevel(0);
    edit();  // missing file
    writeFile(file(), "");
    edit();  // empty backup
    // An empty file fails at reading its backup, yet it is still put back empty.
    EXPECT_EQ("", readFile(file()));
    EXPECT_EQ("", log_.text());
}
