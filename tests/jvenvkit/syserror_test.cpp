/*
 * Checks three things: the text getFormatErrorStr gives for known system codes, its fallback for a
 * code the system cannot describe, and the warning box of showSystemError. UnattendedBoxes
 * captures the box instead of showing it.
 */
#include <gtest/gtest.h>

#include "companion/jvenvkit.h"
#include "tests/jvenvkit/owned_text.h"
#include "tests/support/testsupport.h"

using namespace testsupport;

namespace {

// The system's texts for a few codes, as this platform words them.
struct KnownText {
    DWORD code;
    const char *text;
};
const KnownText kKnownTexts[] = {
    {ERROR_FILE_NOT_FOUND, "File not found."},
    {ERROR_ACCESS_DENIED, "Access denied."},
    {ERROR_PATH_NOT_FOUND, "Path not found."},
};

const char *knownText(DWORD code) {
    for (const KnownText &k : kKnownTexts) {
        if (k.code == code) return k.text;
    }
    // Codes outside the table get an empty text.
    return "";
}

}  // namespace

TEST(SystemError, FormatErrorStrGivesSystemTextWithoutLineEnd) {
    for (const KnownText &k : kKnownTexts) {
        EXPECT_EQ(k.text, takeOwned(getFormatErrorStr(static_cast<int>(k.code)))) << k.code;
    }
}

TEST(SystemError, FormatErrorStrFallbackForUnknownCode) {
    // 0x0FFFFFF0 is 268435440 in decimal, the number the fallback text carries.
    const int unknown = 0x0FFFFFF0;
    char *none = nullptr;
    // This guards the fallback case: if the system had a text for this code, the expected string
    // could not appear.
    ASSERT_EQ(0u, FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                     FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                 nullptr, unknown, 0, reinterpret_cast<LPSTR>(&none), 0, nullptr))
        << "the system has a text for the code";
    EXPECT_EQ("Unknown error 268435440", takeOwned(getFormatErrorStr(unknown)));
}

TEST(SystemError, BoxShowsTextAndSystemText) {
    // A code of -1 makes the box use the thread's last error instead, so each row sets a last
    // error that differs from its code.
    struct Case { int code; DWORD lastError; DWORD shown; } cases[] = {
        {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND},
        {-1, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
    };
    for (const auto &c : cases) {
        UnattendedBoxes boxes;
        SetLastError(c.lastError);
        showSystemError("Copy failed", "Cannot copy jprops.ini", c.code);
        auto all = boxes.boxes();
        ASSERT_EQ(1u, all.size()) << c.code;
        EXPECT_EQ("Copy failed", all[0].caption);
        EXPECT_EQ(unsigned(MB_OK | MB_ICONWARNING), all[0].style);
        // The box text is the given text, CRLF, "System error is", two blanks, then the system's
        // text for the code shown.
        EXPECT_EQ(std::string("Cannot copy jprops.ini\r\nSystem error is  ") + knownText(c.shown), all[0].text) << c.code;
    }
}
