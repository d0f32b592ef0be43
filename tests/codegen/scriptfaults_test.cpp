// Script generation into a folder that refuses Actions.java or fills up
// while it is written: the host gets -1, the log an entry, the user a box,
// and no half script is left behind.
#include <io.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "plugin/exports.h"
#include "sink/sections.h"
#include "tests/codegen/script_fixture.h"

namespace {

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

bool endsWith(const std::string &text, const std::string &end) {
    // The size check comes first; without it, text.size() - end.size() would wrap around for a
    // text shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Set per case; while it is true, refusingOpen fails every write-mode open of Actions.java.
bool g_refuseScript = false;
long long g_scriptRoom = -1;  // bytes Actions.java may take; -1: no bound

// Installed as the section layer's open call. Only modes starting with 'w' on paths ending in
// Actions.java fail, with errno EACCES, which the log shows as "Permission denied". All other
// opens reach fopen.
FILE *refusingOpen(const char *path, const char *mode) {
    if (g_refuseScript && mode[0] == 'w' && endsWith(path, "Actions.java")) {
        errno = EACCES;
        return nullptr;
    }
    return std::fopen(path, mode);
}

// Installed as the section layer's WriteFile. It tells the SCRIPT section's writes apart by
// comparing OS handles and lets them through while they fit in g_scriptRoom. Example: with room
// 1000, a write of 1200 stores 1000 bytes, leaves room 0 and fails with ERROR_DISK_FULL; every
// later script write then stores 0 bytes and fails too.
BOOL WINAPI fillingWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    FILE *script = sectionStream("SCRIPT");
    bool isScript = script && file == reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(script)));
    if (!isScript || g_scriptRoom < 0 || g_scriptRoom >= size) {
        // A script write that fits uses up its share of the room.
        if (isScript && g_scriptRoom >= 0) g_scriptRoom -= size;
        return WriteFile(file, data, size, written, overlapped);
    }
    DWORD stored = 0;
    WriteFile(file, data, static_cast<DWORD>(g_scriptRoom), &stored, overlapped);
    g_scriptRoom = 0;
    // Reports the bytes that did reach the file, as a short write would.
    if (written) *written = stored;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

}  // namespace

class ScriptFaultsTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        g_refuseScript = false;
        g_scriptRoom = -1;
        // Both calls are swapped before any section is written, so the generation's file opens and
        // writes go through them.
        sectionFileCalls().open = refusingOpen;
        sectionFileCalls().writeFile = fillingWrite;
        writeSection("imports.jc", "import qwapi.qw;\n");
        // The 3000 spaces make the script longer than the 1000 bytes the disk-full case allows, so
        // that case fails in the middle of writing.
        writeSection("code.jc", "::RECORDER::BEGIN::SECTION::Actions\n" + std::string(3000, ' ') + "qw.message(\"a\");\n");
    }
    void TearDown() override {
        // Puts back a default SectionFileCalls, so later tests use the real calls.
        sectionFileCalls() = SectionFileCalls();
        ScriptTest::TearDown();
    }

    testsupport::UnattendedBoxes boxes_;
};

TEST_F(ScriptFaultsTest, AScriptThatCannotBeWrittenWholeIsAFailureAndIsNotLeft) {
    struct Case {
        const char *name;
        bool refuse;
        long long room;
        const char *logged;
    } cases[] = {
        {"Actions.java refused", true, -1, "Error : Actions.java cannot be created (Permission denied)\r\n"},
        {"the disk fills while it is written", false, 1000,
         "Error : Actions.java cannot be written whole (Actions.java: 1 write lost (the disk is full))\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // rec.asc is removed so that only this case's entry is looked for.
        DeleteFileA(file("rec.asc").c_str());
        boxes_.clear();
        g_refuseScript = c.refuse;
        g_scriptRoom = c.room;
        EXPECT_EQ(-1, Inspector_CodeGen());
        // Neither failure may leave a partial Actions.java behind.
        EXPECT_FALSE(testsupport::fileExists(file("Actions.java")));
        EXPECT_TRUE(contains(testsupport::readFile(file("rec.asc")), c.logged)) << testsupport::readFile(file("rec.asc"));
        auto boxes = boxes_.boxes();
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ("Script Generation Error", boxes[0].caption);
        EXPECT_EQ(unsigned(MB_ICONWARNING), boxes[0].style);
    }
    // With room again, the same sections give the whole script.
    g_refuseScript = false;
    // With both faults off, a run right after the failures succeeds, so the failures leave nothing
    // that blocks the next generation.
    g_scriptRoom = -1;
    EXPECT_EQ(0, Inspector_CodeGen());
    EXPECT_TRUE(contains(script(), "qw.message(\"a\");\n")) << script();
}
