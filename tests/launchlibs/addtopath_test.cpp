// addToPath: the folder joins PATH at its end, once.
#include <gtest/gtest.h>

#include "companion/jvenvkit.h"
#include "tests/support/testsupport.h"
#include "win/env.h"

namespace {

std::string pathNow() {
    return win::environmentVariable("PATH");
}

// A folder is appended after ';' unless PATH already ends in one, and it becomes the whole of an
// unset PATH. An entry that matches ignoring case and a trailing backslash, or matches inside
// quotes, counts as present. A longer name such as bin2 does not, and an empty folder changes
// nothing.
TEST(AddToPath, AppendsAFolderThatPathDoesNotHold) {
    struct Case {
        const char *path;  // null: PATH unset
        const char *dir;
        const char *expected;
    } cases[] = {
        {"C:\\a;C:\\b", "C:\\suite\\bin", "C:\\a;C:\\b;C:\\suite\\bin"},
        {"C:\\a;", "C:\\suite\\bin", "C:\\a;C:\\suite\\bin"},
        {nullptr, "C:\\suite\\bin", "C:\\suite\\bin"},
        {"C:\\a;c:\\SUITE\\Bin\\;C:\\b", "C:\\suite\\bin", "C:\\a;c:\\SUITE\\Bin\\;C:\\b"},
        {"C:\\a;\"C:\\suite\\bin\"", "C:\\suite\\bin", "C:\\a;\"C:\\suite\\bin\""},
        {"C:\\suite\\bin2", "C:\\suite\\bin", "C:\\suite\\bin2;C:\\suite\\bin"},
        {"C:\\a", "", "C:\\a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.path ? c.path : "(unset)") + " + " + c.dir);
        // Sets PATH to the row's value for this row, or unsets it when that value is null.
        testsupport::ScopedEnv path("PATH", c.path);
        addToPath(c.dir);
        EXPECT_EQ(c.expected, pathNow());
        addToPath(c.dir);
        EXPECT_EQ(c.expected, pathNow()) << "a second call changes nothing";
    }
}

}  // namespace
