/*
 * Tests getJpropsValue, which reads one key of an ini file, found by its bare name in the suite's
 * dat folder, into a caller's buffer and returns the number of characters written. A missing file,
 * section or key gives the default, and a null default gives an empty string. Values are cut to
 * fit and terminated, and a zero size or a null buffer writes nothing and returns 0.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "companion/jvenvkit.h"
#include "tests/support/testsupport.h"

using namespace testsupport;

TEST(Jprops, ReadsValueOrDefault) {
    TempSuite suite;
    suite.writeJprops("[Recorder]\r\nMaxLengthOfMethod=250\r\nEmpty=\r\n[Debug]\r\nRecorderLogLevel=Debug\r\n");
    writeFile(suite.root() + "\\dat\\other.ini", "[S]\r\nK=other\r\n");
    struct Case { const char *file, *section, *key, *def, *expected; } cases[] = {
        {"jprops.ini", "Recorder", "MaxLengthOfMethod", "3000", "250"},
        {"jprops.ini", "Debug", "RecorderLogLevel", "Brief", "Debug"},
        {"jprops.ini", "Recorder", "Empty", "dflt", ""},
        {"jprops.ini", "Recorder", "Missing", "3000", "3000"},
        {"jprops.ini", "NoSection", "MaxLengthOfMethod", "x", "x"},
        {"jprops.ini", "Recorder", "Missing", nullptr, ""},
        {"missing.ini", "Recorder", "MaxLengthOfMethod", "dflt", "dflt"},
        {"other.ini", "S", "K", "", "other"},
    };
    for (const auto &c : cases) {
        char buf[64];
        // Filling with 'x' makes a missing terminator fail the string comparison.
        std::memset(buf, 'x', sizeof buf);
        int n = getJpropsValue(c.file, c.section, c.key, c.def, buf, sizeof buf);
        EXPECT_STREQ(c.expected, buf) << c.file << " " << c.section << " " << c.key;
        EXPECT_EQ(static_cast<int>(std::strlen(c.expected)), n) << c.key;
    }
}

TEST(Jprops, LongValueIsCutAndTerminated) {
    TempSuite suite;
    const std::string longValue(600, 'v');
    suite.writeJprops("[Recorder]\r\nLong=" + longValue + "\r\n");
    struct Case { int size; const char *def; } cases[] = {{10, ""}, {1, ""}, {10, "a default longer than ten"}};
    for (const auto &c : cases) {
        char buf[32];
        std::memset(buf, '#', sizeof buf);
        // A non-empty default is read through a missing key, so it is the default that gets cut.
        const char *key = *c.def ? "Missing" : "Long";
        int n = getJpropsValue("jprops.ini", "Recorder", key, c.def, buf, c.size);
        // A size of n leaves room for n-1 characters: size 10 gives 9 characters and size 1 gives
        // the empty string.
        std::string expected = (*c.def ? std::string(c.def) : longValue).substr(0, c.size - 1);
        EXPECT_EQ(static_cast<int>(expected.size()), n) << c.size;
        EXPECT_EQ(expected, std::string(buf)) << c.size;
        // The byte at index size must still hold the fill, so nothing was written past the given
        // size.
        EXPECT_EQ('#', buf[c.size]) << "written beyond size " << c.size;
    }
    // The whole of a value longer than the reader's first try arrives.
    std::string big(1024, '\0');
    // The returned count is the full 600 when the buffer can take it.
    EXPECT_EQ(600, getJpropsValue("jprops.ini", "Recorder", "Long", "", &big[0], static_cast<int>(big.size())));
    EXPECT_EQ(longValue, big.c_str());
}

TEST(Jprops, NoBufferWritesNothing) {
    TempSuite suite;
    char buf[4] = "abc";
    EXPECT_EQ(0, getJpropsValue("jprops.ini", "Recorder", "K", "d", buf, 0));
    EXPECT_STREQ("abc", buf);
    // A null buffer returns 0 even with a non-zero size.
    EXPECT_EQ(0, getJpropsValue("jprops.ini", "Recorder", "K", "d", nullptr, 10));
}
