// Listing, values and escapes of the Java Plug-in property files.
#include <gtest/gtest.h>

#include <algorithm>

#include "javaplugin/propfiles.h"
#include "sink/log.h"
#include "tests/javaplugin/faultycalls.h"
#include "tests/support/logcapture.h"

using testsupport::TempDir;
using testsupport::writeFile;

// Every dot is removed and nothing else changes, so ".." gives an empty string and underscores
// stay.
TEST(PropertyText, VersionWithoutDots) {
    struct {
        const char *version, *nodot;
    } cases[] = {{"1.3.1", "131"}, {"1.4.2_03", "142_03"}, {"1.6.0_20", "160_20"}, {"1.6", "16"}, {"", ""}, {"..", ""}};
    for (const auto &c : cases) EXPECT_EQ(c.nodot, versionWithoutDots(c.version)) << c.version;
}

// Each ':', '=' and backslash gets a backslash before it. Spaces are kept, except that a value of
// exactly one space comes back empty while two spaces stay.
TEST(PropertyText, EscapeValue) {
    struct {
        const char *text, *escaped;
    } cases[] = {
        {" ", ""},
        {"E:\\a=b", "E\\:\\\\a\\=b"},
        {"-Xbootclasspath/p:E:\\PROGRA~1\\SUITE\\classes", "-Xbootclasspath/p\\:E\\:\\\\PROGRA~1\\\\SUITE\\\\classes"},
        {"", ""},
        {"  ", "  "},
        {"-Xmx96m -Dtrace=1", "-Xmx96m -Dtrace\\=1"},
    };
    for (const auto &c : cases) EXPECT_EQ(c.escaped, escapePropertyValue(c.text)) << c.text;
}

// The pattern matches names beginning with properties, folders included; bk_properties131 and
// other do not match. Order is not guaranteed, hence the sort, and a missing folder gives an empty
// list rather than an error.
TEST(PropertyText, ListMatchingFilesNamesFilesAndFolders) {
    TempDir dir;
    for (const char *name : {"properties131", "properties142", "bk_properties131", "other"}) {
        writeFile(dir.file(name), "x");
    }
    CreateDirectoryA(dir.file("propertiesdir").c_str(), nullptr);
    std::vector<std::string> names = listMatchingFiles(dir.path() + "\\properties*");
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"properties131", "properties142", "propertiesdir"}), names);
    EXPECT_TRUE(listMatchingFiles(dir.path() + "\\missing\\properties*").empty());
}

// The value runs from just after the first key occurrence to CR, LF, byte 0xFF or the end of the
// text. The key counts even after other text on its line, while javaplugin.jre.param= without the
// s is no match. On a miss the output is left as it was, and no case logs anything.
TEST(PropertyText, ReadValueOfParamsKey) {
    const std::string longValue(10000, 'L');
    struct {
        const char *label;
        std::string text;
        bool found;
        std::string value;
    } cases[] = {
        {"CR LF", "a=1\r\njavaplugin.jre.params=-Xmx96m\r\nb=2\r\n", true, "-Xmx96m"},
        {"LF", "javaplugin.jre.params=-Da=b c\nx", true, "-Da=b c"},
        {"after other text", "#javaplugin.jre.params=old\r\n", true, "old"},
        {"first of two", "javaplugin.jre.params=one\njavaplugin.jre.params=two\n", true, "one"},
        {"last line without line end", "a=1\r\njavaplugin.jre.params=-Xrunjvmtap", true, "-Xrunjvmtap"},
        {"ends at 0xFF", "javaplugin.jre.params=v\xFFrest", true, "v"},
        {"empty value", "javaplugin.jre.params=\r\n", true, ""},
        {"longer than any fixed room", "javaplugin.jre.params=" + longValue + "\r\n", true, longValue},
        {"no key", "a=1\r\njavaplugin.jre.param=x\r\n", false, ""},
        {"empty file", "", false, ""},
    };
    TempDir dir;
    LogCapture log;
    for (const auto &c : cases) {
        writeFile(dir.file("properties"), c.text);
        // A marker that shows whether a miss leaves the output untouched.
        std::string value = "unchanged";
        EXPECT_EQ(c.found, readPropertyValue(dir.file("properties"), value)) << c.label;
        EXPECT_EQ(c.found ? c.value : "unchanged", value) << c.label;
    }
    EXPECT_EQ("", log.text());
}

TEST(PropertyText, ReadValueFailures) {
    TempDir dir;
    LogCapture log;
    std::string value;
    const std::string missing = dir.file("properties142");
    // A missing file logs the open failure with the system's error text and returns false.
    EXPECT_FALSE(readPropertyValue(missing, value));
    EXPECT_EQ("Failed to open file: " + missing + ". " + systemErrorText(ERROR_FILE_NOT_FOUND) + " ", log.text());

    // Opened by nobody else: a file held open elsewhere is not read.
    const std::string held = dir.file("properties131");
    writeFile(held, "javaplugin.jre.params=x\r\n");
    // Sharing read only makes the reader's own open fail while this handle lives; once it is
    // closed, the same file reads.
    HANDLE h = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    EXPECT_FALSE(readPropertyValue(held, value));
    CloseHandle(h);
    EXPECT_NE(std::string::npos, log.text().find("Failed to open file: " + held + ". "));
    EXPECT_TRUE(readPropertyValue(held, value));

    // Injected read failures make an openable file count as unread.
    FaultyCalls faults;
    faults.failReads(ERROR_READ_FAULT);
    EXPECT_FALSE(readPropertyValue(held, value));
}
