// What a recording whose host was ended left in the support classes folder,
// recognised by the next one: the folder's claim is a mutex that goes with
// the process that held it.
#include <gtest/gtest.h>

#include <windows.h>

#include "launch/leftovers.h"
#include "launch/recstate.h"
#include "tests/support/logcapture.h"
#include "win/handle.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

class LeftoversTest : public ::testing::Test {
protected:
    void SetUp() override {
        recordingState() = RecordingState();
        recordingState().supportClassesDir.assign(classes_.path().c_str());
        writeFile(classes_.file("jrecord.ini"), "[RecordingTabProps]\r\nLogServer=127.0.0.1:7003\r\n");
        writeFile(classes_.file("jrecord.key"), "secret of a gone recording\r\n");
    }
    void TearDown() override {
        releaseSupportClassesFolder();
        recordingState() = RecordingState();
    }
    bool leftoversThere() const {
        return fileExists(classes_.file("jrecord.ini")) && fileExists(classes_.file("jrecord.key"));
    }

    LogCapture log_;
    TempDir classes_;
};

}  // namespace

TEST_F(LeftoversTest, FilesOfAGoneRecordingAreRemovedAndLogged) {
    claimSupportClassesFolder();
    EXPECT_FALSE(fileExists(classes_.file("jrecord.ini")));
    EXPECT_FALSE(fileExists(classes_.file("jrecord.key")));
    EXPECT_EQ("Removed jrecord.ini and jrecord.key of " + classes_.path() +
                  ", left by a recording that ended without its stop\n",
              log_.text());

    // This recording's own files stay when it claims the folder again.
    writeFile(classes_.file("jrecord.ini"), "mine");
    writeFile(classes_.file("jrecord.key"), "mine");
    claimSupportClassesFolder();
    EXPECT_TRUE(leftoversThere());
    // Once released, the folder is free for another process.
    releaseSupportClassesFolder();
    win::Handle other(CreateMutexA(nullptr, FALSE, recordingClaimName(classes_.path()).c_str()));
    EXPECT_NE(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
}

TEST_F(LeftoversTest, FilesOfARecordingThatRunsStay) {
    // Another recording holds the folder, named another way.
    std::string other = classes_.path() + "\\";
    CharUpperBuffA(&other[0], static_cast<DWORD>(other.size()));
    for (char &c : other) c = c == '\\' ? '/' : c;
    win::Handle held(CreateMutexA(nullptr, FALSE, recordingClaimName(other).c_str()));
    ASSERT_TRUE(held.valid());
    claimSupportClassesFolder();
    EXPECT_TRUE(leftoversThere());
    EXPECT_EQ("secret of a gone recording\r\n", readFile(classes_.file("jrecord.key")));
    EXPECT_NE(std::string::npos, log_.text().find("Warning: another recording runs from " + classes_.path()))
        << log_.text();
}
