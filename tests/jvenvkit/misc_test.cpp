/*
 * Checks four companion functions against tables or sequences: the product name read from
 * jprops.ini with its default and a length limit, the presence of a registry key, in-place
 * lowercasing, and the ".bak" copy made by backup. Each product-name case gets a fresh TempSuite,
 * so the jprops.ini of an earlier case cannot leak in.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "companion/jvenvkit.h"
#include "tests/support/testsupport.h"

using namespace testsupport;

TEST(ProductName, FromPropertiesOrDefault) {
    // The size counts the terminator. At 8, "Quarrow Mivett Lite" is cut to its first 7
    // characters, "Quarrow", and the result is 0. The 14-character default needs 15, and at 14 it
    // becomes "Quarrow Mivet".
    struct Case { const char *jprops; int size; const char *name; int result; } cases[] = {
        {"", 128, "Quarrow Mivett", 1},
        {"[Product]\r\nProductName=\r\n", 128, "Quarrow Mivett", 1},
        {"[Product]\r\nProductName=Quarrow Mivett Lite\r\n", 128, "Quarrow Mivett Lite", 1},
        {"[Product]\r\nProductName=Quarrow Mivett Lite\r\n", 8, "Quarrow", 0},
        {"", 14, "Quarrow Mivet", 0},
        {"", 15, "Quarrow Mivett", 1},
    };
    for (const auto &c : cases) {
        TempSuite suite;
        suite.writeJprops(c.jprops);
        char buf[130];
        // The '#' fill lets the last check prove that nothing is written at buf[size].
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(c.result, int(getProductName(buf, c.size) != 0)) << c.jprops << " " << c.size;
        EXPECT_STREQ(c.name, buf);
        EXPECT_EQ('#', buf[c.size]);
    }
    EXPECT_EQ(0, getProductName(nullptr, 128));
}

TEST(Fennick, FollowsRegistryKey) {
    const char *key = "SOFTWARE\\Quarrow\\Fennick";
    // The key is deleted first, with the result ignored, so it starts absent whatever an earlier
    // run left.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, key);
    EXPECT_EQ(0, isFennickInstalled());
    HKEY h = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr));
    RegCloseKey(h);
    EXPECT_NE(0, isFennickInstalled());
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_LOCAL_MACHINE, key));
    EXPECT_EQ(0, isFennickInstalled());
}

TEST(ToLower, InPlace) {
    struct Case { const char *in, *out; } cases[] = {
        {"C:\\Program Files\\JAVA\\Bin", "c:\\program files\\java\\bin"},
        {"already lower 123", "already lower 123"},
        {"", ""},
    };
    for (const auto &c : cases) {
        std::string text = c.in;
        char *p = &text[0];
        EXPECT_EQ(p, string_tolower(p));
        EXPECT_STREQ(c.out, p);
    }
    EXPECT_EQ(nullptr, string_tolower(nullptr));
}

TEST(Backup, KeepsACopyBesideTheFileAndReplacesAnOlderOne) {
    testsupport::TempDir dir;
    std::string file = dir.file("Actions.java");
    ASSERT_TRUE(testsupport::writeFile(file, "first"));
    EXPECT_EQ(0, backup(1, file.c_str()));
    EXPECT_EQ("first", testsupport::readFile(file + ".bak"));
    ASSERT_TRUE(testsupport::writeFile(file, "second"));
    EXPECT_EQ(0, backup(1, file.c_str()));
    EXPECT_EQ("second", testsupport::readFile(file + ".bak"));
    EXPECT_EQ("second", testsupport::readFile(file));

    // A missing source gives -1 without creating a .bak. A first argument of 2 and a null path
    // also give -1.
    EXPECT_EQ(-1, backup(1, dir.file("missing.java").c_str()));
    EXPECT_FALSE(testsupport::fileExists(dir.file("missing.java.bak")));
    EXPECT_EQ(-1, backup(2, file.c_str()));
    EXPECT_EQ(-1, backup(1, nullptr));
}
