// Reading back what the Win32 edge writes or finds: recorded boxes and
// profile strings of any length.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/testsupport.h"
#include "win/msgbox.h"
#include "win/profile.h"

// In a line, a backslash escapes a pipe, another backslash, r or n. Lines with the wrong number of
// fields, and the empty line, are refused, while three empty fields are accepted with style 0.
TEST(RecordedBox, LinesThatAreNoBoxAreRefused) {
    struct Case {
        const char *line;
        bool ok;
        const char *caption, *text;
        unsigned style;
    } cases[] = {
        {"Cap|0x00000030|Text", true, "Cap", "Text", 0x30},
        {"C\\|a\\\\p|0x00000000|a\\r\\nb\\|", true, "C|a\\p", "a\r\nb|", 0},
        {"||", true, "", "", 0},
        {"Cap|0x00000030", false, "", "", 0},
        {"Cap|0x30|Text|more", false, "", "", 0},
        {"", false, "", "", 0},
    };
    for (const Case &c : cases) {
        win::RecordedBox box;
        ASSERT_EQ(c.ok, win::parseRecordedBox(c.line, box)) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(c.caption, box.caption) << c.line;
        EXPECT_EQ(c.text, box.text) << c.line;
        EXPECT_EQ(c.style, box.style) << c.line;
    }
}

TEST(ProfileString, WholeValuesOfAnyLengthAndTheDefault) {
    testsupport::TempDir dir;
    const std::string file = dir.file("settings.ini");
    const std::string exact(255, 'e');   // fills the first buffer but for the terminator
    // 5000 characters cannot fit in the first buffer, so the read must grow to get the whole
    // value.
    const std::string longer(5000, 'l');
    ASSERT_TRUE(testsupport::writeFile(file, "[S]\r\nshort=abc\r\nexact=" + exact + "\r\nlonger=" + longer +
                                                 "\r\nempty=\r\n"));
    struct Case {
        std::string path;
        const char *key, *def;
        std::string expected;
    } cases[] = {
        {file, "short", "d", "abc"},
        {file, "exact", "d", exact},
        {file, "longer", "d", longer},
        {file, "empty", "d", ""},
        {file, "missing", "d", "d"},
        {file, "missing", nullptr, ""},
        {dir.file("absent.ini"), "short", "d", "d"},
        {"", "short", "d", "d"},
    };
    // A missing key gives the default, or "" when the default is null; an absent file or an empty
    // path also gives the default, while a value that is present but empty stays "".
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, win::profileString(c.path, "S", c.key, c.def)) << c.path << " " << c.key;
    }
}
