#include <gtest/gtest.h>

#include "companion/jvenvkit.h"
#include "tests/jvenvkit/owned_text.h"
#include "tests/support/testsupport.h"

using namespace testsupport;

namespace {

// The system's own text for a code, line end removed; "" when it has none.
std::string systemText(DWORD code) {
    char *text = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                 FORMAT_MESSAGE_ALLOCATE_BUFFER,
                             nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string out = n && text ? std::string(text, n) : "";
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == '\r' || out.back() == '\n')) out.pop_back();
    return out;
}

}  // namespace

TEST(SystemError, FormatErrorStrGivesSystemTextWithoutLineEnd) {
    for (DWORD code : {DWORD(ERROR_FILE_NOT_FOUND), DWORD(ERROR_ACCESS_DENIED), DWORD(ERROR_PATH_NOT_FOUND)}) {
        std::string expected = systemText(code);
        ASSERT_FALSE(expected.empty()) << code;
        EXPECT_EQ(expected, takeOwned(getFormatErrorStr(static_cast<int>(code)))) << code;
    }
}

TEST(SystemError, FormatErrorStrFallbackForUnknownCode) {
    const int unknown = 0x0FFFFFF0;
    ASSERT_EQ("", systemText(unknown));
    EXPECT_EQ("Unknown error 268435440", takeOwned(getFormatErrorStr(unknown)));
}

TEST(SystemError, BoxShowsTextAndSystemText) {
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
        EXPECT_EQ("Cannot copy jprops.ini\r\nSystem error is  " + systemText(c.shown), all[0].text) << c.code;
    }
}
