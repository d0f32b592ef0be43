// A recording whose output folder fills up or becomes read-only: every
// item answered "OK" is in its file, every other one was answered with an
// error, the files hold whole lines only, and the stop and the script
// generation report the loss.
#include <io.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "plugin/exports.h"
#include "sink/sections.h"
#include "tests/sink/plugin_fixture.h"
#include "tests/support/recordtext.h"

namespace {

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// A disk with room for `left` more bytes in the files it covers (all, or
// code.jc alone). A write that does not fit stores the part that fits and
// fails with `error`, as a full disk does.
struct Disk {
    long long left = 1LL << 60;
    HANDLE only = nullptr;  // null: every file
    DWORD error = ERROR_DISK_FULL;
    bool readOnly = false;  // files can no longer be created or opened for writing
};
Disk g_disk;

BOOL WINAPI limitedWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    if ((g_disk.only && file != g_disk.only) || g_disk.left >= size) {
        if (!g_disk.only || file == g_disk.only) g_disk.left -= size;
        return WriteFile(file, data, size, written, overlapped);
    }
    DWORD part = g_disk.left > 0 ? static_cast<DWORD>(g_disk.left) : 0;
    g_disk.left = 0;
    DWORD stored = 0;
    if (part > 0) WriteFile(file, data, part, &stored, overlapped);
    if (written) *written = stored;
    SetLastError(g_disk.error);
    return FALSE;
}

FILE *limitedOpen(const char *path, const char *mode) {
    if (g_disk.readOnly && mode[0] != 'r') {
        errno = EACCES;
        return nullptr;
    }
    return std::fopen(path, mode);
}

HANDLE sectionHandle(const char *section) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(sectionStream(section))));
}

std::string step(int i) { return "step(" + std::to_string(i) + ");\n"; }

}  // namespace

class DiskFaultsTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        g_disk = Disk();
        sectionFileCalls().writeFile = limitedWrite;
        sectionFileCalls().open = limitedOpen;
    }
    void TearDown() override {
        PluginTest::TearDown();
        sectionFileCalls() = SectionFileCalls();
    }

    // Sends `items` MULTI messages of one CODE item each; the items whose
    // reply was "OK", and how many were answered with an error.
    std::set<std::string> record(int items, int *errors) {
        Hook hook(serverAddress());
        std::set<std::string> acknowledged;
        *errors = 0;
        for (int i = 0; i < items; ++i) {
            std::string reply = hook.send("MULTI", {"CODE:" + step(i)});
            if (reply == "OK") acknowledged.insert(step(i));
            else if (reply.compare(0, 7, "ERROR: ") == 0) ++*errors;
            else ADD_FAILURE() << "reply " << reply;
        }
        return acknowledged;
    }

    // Every line of code.jc is a whole item, and each acknowledged item is
    // there.
    void expectAcknowledgedItemsStored(const std::set<std::string> &acknowledged) {
        std::string code = testsupport::lf(read("code.jc"));
        std::set<std::string> stored;
        size_t at = 0;
        while (at < code.size()) {
            size_t lf = code.find('\n', at);
            ASSERT_NE(std::string::npos, lf) << "a cut line at the end of code.jc";
            std::string line = code.substr(at, lf + 1 - at);
            EXPECT_EQ(0u, line.find("step(")) << line;
            stored.insert(line);
            at = lf + 1;
        }
        EXPECT_EQ(acknowledged, stored);
    }
};

// 4,000 items of about 14 bytes into a disk with room for 20,000 bytes of
// code.jc, or of every file.
TEST_F(DiskFaultsTest, AFullDiskLosesNoAcknowledgedItemAndTheStopAndTheScriptSaySo) {
    struct Case {
        const char *name;
        bool codeOnly;
    } cases[] = {{"code.jc full", true}, {"every file full", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startRecording();
        g_disk = Disk();
        g_disk.left = 20000;
        if (c.codeOnly) g_disk.only = sectionHandle("CODE");
        int errors = 0;
        std::set<std::string> acknowledged = record(4000, &errors);
        EXPECT_GT(acknowledged.size(), 1000u);
        EXPECT_EQ(4000u, acknowledged.size() + errors);
        char note[] = "after the disk filled";
        EXPECT_EQ(-1, Inspector_WriteMarker(note, 0)) << "a marker that was not stored";

        EXPECT_EQ(-1, Inspector_StopRecord());
        recording_ = false;
        expectAcknowledgedItemsStored(acknowledged);
        auto boxes = boxes_.boxes();
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ("Recording Error", boxes[0].caption);
        EXPECT_TRUE(contains(boxes[0].text, "code.jc: " + std::to_string(errors + 1) + " writes lost (the disk is full)"))
            << boxes[0].text;
        std::string log = read("rec.asc");
        if (c.codeOnly) {
            EXPECT_TRUE(contains(log, "Error : MULTI message of 1 arguments not stored whole: code.jc: 1 write lost "
                                      "(the disk is full)"))
                << log.substr(0, 400);
            EXPECT_TRUE(contains(log, "Error : marker not stored: code.jc:"));
            EXPECT_TRUE(contains(log, "Error : the recording is incomplete"));
        }

        // The script is generated from what was stored, and the host hears
        // that it lacks what was lost.
        g_disk = Disk();
        EXPECT_EQ(-1, Inspector_CodeGen());
        EXPECT_TRUE(testsupport::fileExists(file("Actions.java")));
        EXPECT_TRUE(contains(read("rec.asc"), "Error : Actions.java lacks what the recording lost:\r\ncode.jc: "));
        boxes_.clear();
    }
}

// The output folder becomes read-only during a recording: the items from
// then on are answered with an error, the stop fails, and the script
// generation neither claims success nor leaves a script.
TEST_F(DiskFaultsTest, AFolderThatBecomesReadOnlyIsReportedAndLeavesNoScript) {
    startRecording();
    int errors = 0;
    std::set<std::string> before = record(50, &errors);
    EXPECT_EQ(50u, before.size());
    g_disk.left = 0;
    g_disk.error = ERROR_ACCESS_DENIED;
    g_disk.readOnly = true;
    Hook hook(serverAddress());
    std::string reply = hook.send("MULTI", {"CODE:late();\n", "IMPORTS:import late.L;\n"});
    EXPECT_EQ("ERROR: not stored: code.jc: 1 write lost (access denied); imports.jc: 1 write lost (access denied)",
              reply);

    EXPECT_EQ(-1, Inspector_StopRecord());
    recording_ = false;
    expectAcknowledgedItemsStored(before);
    EXPECT_EQ(-1, Inspector_CodeGen());
    EXPECT_FALSE(testsupport::fileExists(file("Actions.java")));
    auto boxes = boxes_.boxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Recording Error", boxes[0].caption);
    EXPECT_EQ("Script Generation Error", boxes[1].caption);
    EXPECT_TRUE(contains(boxes[1].text, "Actions.java cannot be created (")) << boxes[1].text;
}

// Sections that cannot be created at the log name: nothing the hooks send
// is acknowledged, and the stop fails.
TEST_F(DiskFaultsTest, SectionsThatCannotBeCreatedAcknowledgeNothing) {
    g_disk.readOnly = true;
    startRecording();
    Hook hook(serverAddress());
    EXPECT_EQ("ERROR: not stored: code.jc: not created (Permission denied), 1 write lost",
              hook.send("MULTI", {"CODE:a();\n"}));
    EXPECT_EQ(-1, Inspector_StopRecord());
    recording_ = false;
    auto boxes = boxes_.boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_TRUE(contains(boxes[0].text, "code.jc: not created (Permission denied), 1 write lost")) << boxes[0].text;
}
