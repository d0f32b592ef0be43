// The entry points that set and report the plug-in state.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "plugin/exports.h"
#include "tests/sink/plugin_fixture.h"

using testsupport::readFile;

// Shutdown comes first, so the plug-in is uninitialized whatever earlier tests left. The second
// round checks that an Initialize followed by Shutdown again refuses every id from 0 to 50.
TEST(Options, EverySetOptionRefusedBeforeInitializeAndAfterShutdown) {
    Inspector_Shutdown();
    for (int round = 0; round < 2; ++round) {
        for (int id = 0; id <= 50; ++id) {
            EXPECT_EQ(-1, Inspector_SetOption(id, const_cast<char *>("x"))) << "id " << id;
        }
        Inspector_Initialize();
        Inspector_Shutdown();
    }
    // None of the refused calls may have stored an output folder.
    EXPECT_FALSE(pluginState().outputDir.set);
}

// GetOption answers from a fixed table even before Initialize.
TEST(Options, GetOptionTableWorksUninitialized) {
    Inspector_Shutdown();
    char text[128];
    ASSERT_EQ(0, Inspector_GetOption(INFO_DESCRIPTION, text));
    EXPECT_STREQ("VUREZ Ariroduro (32-rovi Zazuzaz)", text);
    ASSERT_EQ(0, Inspector_GetOption(INFO_BUILD_NUMBER, text));
    EXPECT_STREQ("2216", text);
    char error[1024];
    // Filling the buffer with 'x' shows the call writes an empty, terminated string rather than
    // leaving the buffer as it was.
    std::memset(error, 'x', sizeof error);
    ASSERT_EQ(0, Inspector_GetOption(INFO_LAST_ERROR, error));
    EXPECT_STREQ("", error);

    // Integer answers are written through the pointer. Ids 9 and 10 report 0.
    struct { int id; int value; } ints[] = {{INFO_MAJOR_VERSION, 11}, {INFO_MINOR_VERSION, 50}, {9, 0}, {10, 0}};
    for (auto c : ints) {
        int v = -7;
        EXPECT_EQ(0, Inspector_GetOption(c.id, &v)) << c.id;
        EXPECT_EQ(c.value, v) << c.id;
    }
    // The 12345 sentinel shows an unknown id returns -1 without writing to the output.
    for (int id : {0, 5, 7, 8, 11, 45, 100}) {
        int v = 12345;
        EXPECT_EQ(-1, Inspector_GetOption(id, &v)) << id;
        EXPECT_EQ(12345, v) << "id " << id << " touched its output";
    }
}

// The kind is 2 when the text contains "Rmi" and 3 when it contains "Jacada"; otherwise it is 1.
// When both appear, as in "RmiJacada", the result is 2. Lower case never matches.
TEST(Options, VuserTypeIsCaseSensitiveSubstringTest) {
    struct { const char *type; int kind; } cases[] = {
        {"Java Rmi", 2}, {"xxJacadaxx", 3}, {"RmiJacada", 2}, {"rmi", 1}, {"jacada", 1}, {"", 1}, {"General Java", 1},
    };
    for (auto c : cases) {
        // The counter is cleared before each case, so a 1 left by an earlier Rmi case cannot pass
        // for this one.
        pluginState().otherGroupVendorClasses = 0;
        EXPECT_EQ(1, Inspector_SetVuserType(c.type));
        EXPECT_EQ(c.kind, pluginState().vuserKind) << c.type;
        EXPECT_EQ(c.kind == 2 ? 1 : 0, pluginState().otherGroupVendorClasses) << c.type;
    }
    // Sets the kind back to 1 for the tests that follow.
    Inspector_SetVuserType("");
}

TEST(Options, CustomOptionAndProgressRegistrationAcceptAnything) {
    // Both calls return 0 whatever arguments they get, none included.
    EXPECT_EQ(0, Inspector_SetCustomOption());
    EXPECT_EQ(0, Inspector_SetCustomOption(1, "two", 3.0));
    EXPECT_EQ(0, Inspector_RegisterProgressNotification(nullptr, 5));
}

class OptionsTest : public PluginTest {};

// A backslash is appended only when the path lacks one, so "C:\\out\\" is stored unchanged. An
// empty path becomes a lone backslash.
TEST_F(OptionsTest, OutputDirGetsOneFinalBackslash) {
    struct { const char *given, *stored; } cases[] = {
        {"C:\\out", "C:\\out\\"}, {"C:\\out\\", "C:\\out\\"}, {"", "\\"},
    };
    for (auto c : cases) {
        ASSERT_EQ(0, Inspector_SetOption(OPT_OUTPUT_DIR, const_cast<char *>(c.given)));
        EXPECT_EQ(c.stored, pluginState().outputDir.text) << c.given;
    }
    // Shutdown clears the stored folder.
    Inspector_Shutdown();
    EXPECT_FALSE(pluginState().outputDir.set);
}

// These ids stay refused even after Initialize.
TEST_F(OptionsTest, UnknownIdentifiersRefusedWhenInitialized) {
    for (int id : {1, 5, 12, 16, 30, 37, 46, 1000, -1}) {
        EXPECT_EQ(-1, Inspector_SetOption(id, const_cast<char *>("x"))) << id;
    }
}

// The four integers in StartRecInfo are, in order, vendorType, vuserKind, autType and
// vendorClasses. Here autType starts at 1 and is then replaced by 5. Integer options carry the
// value itself in the pointer argument.
TEST_F(OptionsTest, StartRecInfoThenAutTypeKeepsOtherFields) {
    char application[] = "com.example.Main", workingDir[] = "C:\\work", url[] = "http://host/", params[] = "-x 1";
    StartRecInfo info = {application, workingDir, url, params, 7, 2, 1, 3};
    ASSERT_EQ(0, Inspector_SetOption(OPT_START_REC_INFO, &info));
    ASSERT_EQ(0, Inspector_SetOption(OPT_AUT_TYPE, reinterpret_cast<void *>(5)));
    const StartRecCopy &c = pluginState().startRec;
    EXPECT_EQ("com.example.Main", c.application);
    EXPECT_EQ("C:\\work", c.workingDir);
    EXPECT_EQ("http://host/", c.url);
    EXPECT_EQ("-x 1", c.parameters);
    EXPECT_EQ(7, c.vendorType);
    EXPECT_EQ(2, c.vuserKind);
    EXPECT_EQ(5, c.autType);
    EXPECT_EQ(3, c.vendorClasses);

    // The copy does not depend on the host's record.
    info.application[0] = 'X';
    // The strings were copied into the state, so changing the host's buffer leaves the copy as it
    // was.
    EXPECT_EQ("com.example.Main", pluginState().startRec.application);

    // Each single-field option replaces only its own field of the copy.
    struct { int id; const char *text; const std::string *field; } texts[] = {
        {OPT_APPLICATION, "app", &c.application}, {OPT_PARAMETERS, "p", &c.parameters},
        {OPT_WORKING_DIR, "wd", &c.workingDir}, {OPT_URL, "u", &c.url},
    };
    for (auto t : texts) {
        EXPECT_EQ(0, Inspector_SetOption(t.id, const_cast<char *>(t.text)));
        EXPECT_EQ(t.text, *t.field);
    }
    EXPECT_EQ(0, Inspector_SetOption(OPT_VENDOR_TYPE, reinterpret_cast<void *>(-4)));
    EXPECT_EQ(0, Inspector_SetOption(OPT_VENDOR_CLASSES, reinterpret_cast<void *>(9)));
    EXPECT_EQ(0, Inspector_SetOption(OPT_VUSER_KIND, reinterpret_cast<void *>(3)));
    EXPECT_EQ(-4, c.vendorType);
    EXPECT_EQ(9, c.vendorClasses);
    EXPECT_EQ(3, c.vuserKind);
    // OPT_VUSER_KIND changes only the copy, so the plug-in's own kind stays 1.
    EXPECT_EQ(1, pluginState().vuserKind) << "the copy's kind is not the plug-in's";
}

// With log name "rec.", the final dot is dropped: logName becomes "rec" and the file "rec.asc".
// Setting the name truncates the four .jc sections and the log. Each file still exists, which the
// read status shows, and the log server gets an address.
TEST_F(OptionsTest, LogNameGivesTheLogFileAndEmptiesTheSections) {
    for (const char *name : {"imports.jc", "vars.jc", "code.jc", "callbacks.jc", "rec.asc"}) {
        testsupport::writeFile(file(name), "old content");
    }
    startRecording("rec.");
    EXPECT_EQ("rec.asc", pluginState().logFileName);
    EXPECT_EQ("rec", pluginState().logName.text);
    for (const char *name : {"imports.jc", "vars.jc", "code.jc", "callbacks.jc", "rec.asc"}) {
        bool ok = false;
        EXPECT_EQ("", readFile(file(name), &ok)) << name;
        EXPECT_TRUE(ok) << name;
    }
    EXPECT_FALSE(serverAddress().empty());
}

// The name is 64 characters plus ".asc", and it is neither shortened nor cut.
TEST_F(OptionsTest, LongLogNameIsKeptWhole) {
    std::string name(60, 'n');
    name += "_end";
    startRecording(name.c_str());
    EXPECT_EQ(name + ".asc", pluginState().logFileName);
    EXPECT_TRUE(testsupport::fileExists(file((name + ".asc").c_str())));
}
