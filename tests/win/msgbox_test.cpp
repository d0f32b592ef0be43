/*
 * Checks that while boxes are recorded, messageBox returns IDOK and the file gives back the
 * caption, the style and the text, with its pipe, CR LF and trailing backslash unchanged.
 */
#include <gtest/gtest.h>
#include "tests/support/testsupport.h"
#include "win/msgbox.h"
using namespace testsupport;
TEST(Msgbox, UnattendedRecordsBox) {
    UnattendedBoxes boxes;
    EXPECT_EQ(IDOK, win::messageBox(nullptr, "a|b\r\nc\\", "Cap", MB_ICONWARNING));
    auto all = boxes.boxes();
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ("Cap", all[0].caption);
    EXPECT_EQ("a|b\r\nc\\", all[0].text);
    EXPECT_EQ(unsigned(MB_ICONWARNING), all[0].style);
}
