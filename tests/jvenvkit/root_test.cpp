/*
 * Checks how the suite folders are found: from QW_ROOT when it is set and not empty, otherwise
 * from the folder above the test's own bin folder. It also checks that a root followed by an extra
 * backslash still opens files. For getTmpDir, it checks that the call creates the suite's tmp
 * folder or falls back to the system temp folder, and that an earlier result survives a change of
 * root.
 */
#include <gtest/gtest.h>

#include "companion/jvenvkit.h"
#include "tests/jvenvkit/owned_text.h"
#include "tests/support/testsupport.h"

using namespace testsupport;

namespace {

// The build's suite folder: the test runs from <suite>\bin.
std::string buildSuiteRoot() {
    std::string bin = exeDir();
    // The last backslash is kept, so "C:\s\bin" gives "C:\s\".
    return bin.substr(0, bin.find_last_of('\\') + 1);
}

}  // namespace

// The root gains a backslash only when QW_ROOT lacks one. Bin and classes are joined straight to
// it and end without one.
TEST(Root, FromQwRootAlwaysEndsInBackslash) {
    struct Case { const char *env; const char *root; } cases[] = {
        {"C:\\qw\\suite", "C:\\qw\\suite\\"},
        {"C:\\qw\\suite\\", "C:\\qw\\suite\\"},
        {"D:\\", "D:\\"},
    };
    for (const auto &c : cases) {
        ScopedEnv env("QW_ROOT", c.env);
        EXPECT_EQ(c.root, takeOwned(getQwRootDir())) << c.env;
        EXPECT_EQ(std::string(c.root) + "bin", takeOwned(getQwBinDir())) << c.env;
        EXPECT_EQ(std::string(c.root) + "classes", takeOwned(getQwClassesDir())) << c.env;
    }
}

TEST(Root, FromLibraryLocationWhenQwRootUnsetOrEmpty) {
    const std::string root = buildSuiteRoot();
    ASSERT_EQ('\\', root.back());
    // A null value unsets the variable and "" sets it empty; both take the library-location path.
    for (const char *value : {static_cast<const char *>(nullptr), ""}) {
        ScopedEnv env("QW_ROOT", value);
        EXPECT_EQ(root, takeOwned(getQwRootDir()));
        EXPECT_EQ(exeDir(), takeOwned(getQwBinDir()));
        EXPECT_EQ(root + "classes", takeOwned(getQwClassesDir()));
    }
}

// Callers append "\dat\..." to the root although it ends in a backslash; the
// doubled separator must still reach the file.
TEST(Root, DoubledBackslashAfterRootResolves) {
    TempSuite suite;
    suite.writeJprops("[Recorder]\r\nUseDllHook=7\r\n");
    std::string path = takeOwned(getQwRootDir()) + "\\dat\\jprops.ini";
    ASSERT_NE(std::string::npos, path.find("\\\\dat"));

    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, h) << path;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);

    char value[16] = "";
    // Profile reads through the doubled path must reach the same file.
    GetPrivateProfileStringA("Recorder", "UseDllHook", "none", value, sizeof value, path.c_str());
    EXPECT_STREQ("7", value);
}

TEST(TmpDir, SuiteTmpFolderIsCreated) {
    TempSuite suite;
    const std::string tmp = suite.root() + "\\tmp";
    // TempSuite does not make tmp, so if the folder exists afterwards, getTmpDir created it.
    ASSERT_FALSE(fileExists(tmp));
    const char *dir = getTmpDir();
    ASSERT_NE(nullptr, dir);
    EXPECT_EQ(tmp, dir);
    EXPECT_TRUE(GetFileAttributesA(tmp.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(TmpDir, SystemTempWhenSuiteFolderCannotBeMade) {
    ScopedEnv env("QW_ROOT", "C:\\no\\such\\folder\\mivt");
    char sys[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof sys, sys);
    ASSERT_GT(n, 0u);
    std::string expected(sys, n);
    // The result of getTmpDir has no trailing backslash, unlike that of GetTempPathA.
    if (expected.back() == '\\') expected.pop_back();
    const char *dir = getTmpDir();
    ASSERT_NE(nullptr, dir);
    EXPECT_EQ(expected, dir);
}

TEST(TmpDir, EarlierResultStaysValidAfterRootChanges) {
    TempSuite first;
    const char *a = getTmpDir();
    ASSERT_NE(nullptr, a);
    const std::string firstTmp = first.root() + "\\tmp";
    TempSuite second;
    const char *b = getTmpDir();
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(second.root() + "\\tmp", b);
    EXPECT_EQ(firstTmp, a);
}
