// The files of the script that the host asks for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "plugin/exports.h"
#include "tests/codegen/script_fixture.h"

namespace {

class FileListTest : public ScriptTest {
protected:
    void create(const std::vector<const char *> &names) const {
        for (const char *n : names) ASSERT_TRUE(testsupport::writeFile(file(n), "x"));
    }
    // The names of a filled list, and the number of bytes it took.
    static std::vector<std::string> names(const char *list, size_t *bytes) {
        std::vector<std::string> out;
        const char *p = list;
        while (*p) {
            out.emplace_back(p);
            p += std::strlen(p) + 1;
        }
        *bytes = p - list + 1;
        return out;
    }
};

}  // namespace

TEST_F(FileListTest, FunctionFileNamesTheFileOfEachSectionWhenItCanBeRead) {
    struct Case {
        const char *section;
        const char *present;  // file created first, or null
        const char *name;
        int result;
    };
    const Case cases[] = {
        {"actions", "Actions.java", "Actions.java", 0},
        {"ACTIONS", "Actions.java", "Actions.java", 0},
        {"Actions", nullptr, "", 0},
        {"vuser_init", "empty.jc", "empty.jc", 0},
        {"VUSER_END", "empty.jc", "empty.jc", 0},
        {"vuser_end", nullptr, "", 0},
        {"Action1", "Actions.java", "", -1},
        {"", "Actions.java", "", -1},
        {nullptr, "Actions.java", "", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section ? c.section : "(null)");
        DeleteFileA(file("Actions.java").c_str());
        DeleteFileA(file("empty.jc").c_str());
        if (c.present) create({c.present});
        char name[13];
        std::memset(name, '?', sizeof name);
        EXPECT_EQ(c.result, Inspector_GetFunctionFile(c.section, name));
        EXPECT_STREQ(c.name, name);
    }
}

TEST_F(FileListTest, ExtraFilesInTheirOrderWithSizeOfTheFirstCall) {
    struct Case {
        const char *name;
        std::vector<const char *> present;
        std::vector<const char *> listed;  // after rec.asc
        int size;
    };
    // Size: each name its length and 2; jprops.ini 12; 26 for user.hooks.log
    // and user.sed whether or not they exist.
    const Case cases[] = {
        {"nothing", {}, {"jprops.ini"}, 9 + 12 + 26},
        {"numbered with gaps",
         {"recorderinfo.dat", "serialbyte0.dat", "offsetinfo0.dat", "serialbyte1.dat", "serialbyte3.dat",
          "offsetinfo2.dat", "undefbyte0.dat", "undefbyte2.dat", "user.sed", "jprops.ini"},
         {"recorderinfo.dat", "serialbyte0.dat", "offsetinfo0.dat", "serialbyte1.dat", "undefbyte0.dat", "jprops.ini",
          "user.sed"},
         9 + 18 + 17 + 17 + 17 + 16 + 12 + 26},
        {"series start at 0", {"serialbyte1.dat", "offsetinfo0.dat", "undefbyte1.dat", "user.hooks.log"},
         {"jprops.ini", "user.hooks.log"}, 9 + 12 + 26},
        {"two-digit numbers",
         {"serialbyte0.dat", "serialbyte1.dat", "serialbyte2.dat", "serialbyte3.dat", "serialbyte4.dat",
          "serialbyte5.dat", "serialbyte6.dat", "serialbyte7.dat", "serialbyte8.dat", "serialbyte9.dat",
          "serialbyte10.dat"},
         {"serialbyte0.dat", "serialbyte1.dat", "serialbyte2.dat", "serialbyte3.dat", "serialbyte4.dat",
          "serialbyte5.dat", "serialbyte6.dat", "serialbyte7.dat", "serialbyte8.dat", "serialbyte9.dat",
          "serialbyte10.dat", "jprops.ini"},
         9 + 10 * 17 + 18 + 12 + 26},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir out;
        pluginState().outputDir.assign((out.path() + "\\").c_str());
        for (const char *n : c.present) ASSERT_TRUE(testsupport::writeFile(out.file(n), "x"));

        pluginState().sizeQueryPending = true;
        int size = Inspector_GetExtraFileList(nullptr);
        EXPECT_EQ(c.size, size);
        EXPECT_FALSE(pluginState().sizeQueryPending);

        // The filling call stays inside the size the first call gave.
        std::vector<char> buffer(size + 64, '\x7f');
        ASSERT_EQ(0, Inspector_GetExtraFileList(buffer.data()));
        size_t bytes = 0;
        std::vector<std::string> expected = {"rec.asc"};
        expected.insert(expected.end(), c.listed.begin(), c.listed.end());
        EXPECT_EQ(expected, names(buffer.data(), &bytes));
        EXPECT_LE(bytes, static_cast<size_t>(size));
        for (size_t i = bytes; i < buffer.size(); ++i) ASSERT_EQ('\x7f', buffer[i]) << "byte " << i << " written";
    }
}

TEST_F(FileListTest, OnlyTheFirstCallOfTheLoadedLibraryAsksForTheSize) {
    pluginState().sizeQueryPending = true;
    EXPECT_EQ(9 + 12 + 26, Inspector_GetExtraFileList(nullptr));
    // A later recording of the same library: every call fills.
    for (int round = 0; round < 2; ++round) {
        char buffer[64];
        std::memset(buffer, 1, sizeof buffer);
        EXPECT_EQ(0, Inspector_GetExtraFileList(buffer));
        EXPECT_EQ(std::string("rec.asc\0jprops.ini\0\0", 20), std::string(buffer, 20));
    }
}

TEST_F(FileListTest, ALaterRecordingWithMoreFilesStaysInsideTheFirstSize) {
    pluginState().sizeQueryPending = true;
    const int size = Inspector_GetExtraFileList(nullptr);
    ASSERT_EQ(9 + 12 + 26, size);
    // The next recording of the same library leaves many numbered files.
    for (int i = 0; i < 6; ++i) create({("serialbyte" + std::to_string(i) + ".dat").c_str()});
    create({"user.hooks.log"});
    std::vector<char> buffer(size + 256, '\x7f');
    ASSERT_EQ(0, Inspector_GetExtraFileList(buffer.data()));
    size_t bytes = 0;
    std::vector<std::string> listed = names(buffer.data(), &bytes);
    EXPECT_LE(bytes, static_cast<size_t>(size));
    for (size_t i = bytes; i < buffer.size(); ++i) ASSERT_EQ('\x7f', buffer[i]) << "byte " << i << " written";
    EXPECT_EQ((std::vector<std::string>{"rec.asc", "serialbyte0.dat", "serialbyte1.dat"}), listed);
}
