// The hook description files of the suite's classes folder, copied into
// the script as *.hooks.log.
#include <gtest/gtest.h>

#include "launch/hookfiles.h"
#include "tests/e2e/e2e_fixture.h"

namespace {

using HookFiles = E2eTest;

// The stale text in protocol.hooks.log must be overwritten, because the loop compares each copy
// with its source. A copy that kept the older bytes would fail.
TEST_F(HookFiles, EveryHooksFileIsCopiedReplacingOlderCopies) {
    prepare(5, "", "");
    testsupport::writeFile(classesDir() + "\\extra.hooks", "[x.Y]\r\n*\r\n");
    testsupport::writeFile(classesDir() + "\\notes.txt", "not a hooks file");
    testsupport::writeFile(outFile("protocol.hooks.log"), "an older copy");
    copyHookFiles();
    for (const char *name : {"protocol.hooks", "user.hooks", "extra.hooks"}) {
        EXPECT_EQ(testsupport::readFile(classesDir() + "\\" + name),
                  testsupport::readFile(outFile((std::string(name) + ".log").c_str())))
            << name;
    }
    // Only files ending in .hooks are taken, so notes.txt, though in the same folder, must get no
    // .log copy.
    EXPECT_FALSE(testsupport::fileExists(outFile("notes.txt.log")));
}

TEST_F(HookFiles, NoHooksFilesCopyNothing) {
    prepare(5, "", "");
    // With both hooks files deleted, the folder holds none, and no .log file may appear.
    for (const char *name : {"protocol.hooks", "user.hooks"}) DeleteFileA((classesDir() + "\\" + name).c_str());
    copyHookFiles();
    EXPECT_FALSE(testsupport::fileExists(outFile("protocol.hooks.log")));
    EXPECT_FALSE(testsupport::fileExists(outFile("user.hooks.log")));
}

}  // namespace
