/*
 * Checks GetFullPath for config files under a TempSuite root: the joined path, a name that exactly
 * fills the buffer, a name one character too long, unknown kinds and a null name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "companion/pathfix.h"
#include "tests/support/testsupport.h"

using namespace testsupport;

TEST(GetFullPath, ConfigFileUnderRoot) {
    TempSuite suite;
    char buf[PATHFIX_BUFFER_SIZE];
    EXPECT_EQ(0, GetFullPath(PATHFIX_CONFIG_FILE, 0, "mivett.ini", buf));
    EXPECT_EQ(suite.root() + "\\config\\mivett.ini", buf);
}

TEST(GetFullPath, FailsCleanly) {
    TempSuite suite;
    const std::string prefix = suite.root() + "\\config\\";
    // With its terminator, prefix plus fits fills PATHFIX_BUFFER_SIZE exactly.
    const std::string fits(PATHFIX_BUFFER_SIZE - 1 - prefix.size(), 'n');  // 259 characters in all
    const std::string tooLong = fits + "n";
    struct Case { int kind; const char *name; int result; std::string expected; } cases[] = {
        {PATHFIX_CONFIG_FILE, fits.c_str(), 0, prefix + fits},
        {PATHFIX_CONFIG_FILE, tooLong.c_str(), -1, ""},
        {0, "mivett.ini", -1, ""},
        {7, "mivett.ini", -1, ""},
        {PATHFIX_CONFIG_FILE, nullptr, -1, ""},
    };
    for (const auto &c : cases) {
        // The eight spare bytes let buf[PATHFIX_BUFFER_SIZE] be checked for writes past the
        // buffer.
        char buf[PATHFIX_BUFFER_SIZE + 8];
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(c.result, GetFullPath(c.kind, 0, c.name, buf)) << c.kind;
        // A failure leaves an empty string.
        EXPECT_EQ(c.expected, std::string(buf)) << c.kind;
        EXPECT_EQ('#', buf[PATHFIX_BUFFER_SIZE]);
    }
}
