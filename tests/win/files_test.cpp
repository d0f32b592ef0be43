// Paths: the full form of a path, and one kernel object name for every
// spelling of a folder.
#include <gtest/gtest.h>

#include <string>

#include "win/files.h"

TEST(FolderObjectName, EverySpellingOfAFolderGivesOneNameAndOthersAnother) {
    const std::string base = win::folderObjectName("miv-test", "C:\\Suite\\Classes");
    EXPECT_EQ(base.rfind("Local\\miv-test-", 0), 0u) << base;
    EXPECT_EQ(base.size(), std::string("Local\\miv-test-").size() + 16);
    for (const char *same : {"c:\\suite\\classes", "C:/Suite/Classes", "C:\\Suite\\Classes\\\\", "C:/SUITE/classes/"}) {
        EXPECT_EQ(win::folderObjectName("miv-test", same), base) << same;
    }
    for (const char *other : {"C:\\Suite\\Classes2", "C:\\Suite", "D:\\Suite\\Classes", ""}) {
        EXPECT_NE(win::folderObjectName("miv-test", other), base) << other;
    }
    EXPECT_NE(win::folderObjectName("other-prefix", "C:\\Suite\\Classes"), base);
    // A folder far longer than a name may be still gives a name of fixed length.
    EXPECT_EQ(win::folderObjectName("miv-test", std::string(5000, 'x')).size(), base.size());
}

TEST(FullPath, ARelativePathIsMadeWholeAndAWholeOneKept) {
    const std::string whole = win::fullPath("C:\\a\\b\\..\\c.txt");
    EXPECT_EQ(whole, "C:\\a\\c.txt");
    const std::string relative = win::fullPath("some\\file.txt");
    EXPECT_GT(relative.size(), std::string("some\\file.txt").size());
    EXPECT_EQ(relative.substr(relative.size() - 13), "some\\file.txt");
    // Longer than MAX_PATH: the buffer grows.
    const std::string deep = "C:\\" + std::string(400, 'd') + "\\f";
    EXPECT_EQ(win::fullPath(deep), deep);
}
