// A whole preparation and its restoration: the profile property files with
// and without the key, registry and files byte-identical afterwards, and a
// restoration that acts once on what the preparation recorded.
#include <gtest/gtest.h>

#include <string>

#include "javaplugin/configure.h"
#include "javaplugin/pluginstate.h"
#include "tests/javaplugin/pluginfixture.h"
#include "tests/javaplugin/snapshot.h"

using testsupport::fileExists;
using testsupport::readFile;

namespace {

// Puts a backslash before each ':', '=' and backslash, giving the form in which the preparation
// writes the bootclasspath option to property files.
std::string escaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == ':' || c == '=' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

class RestoreTest : public JPluginTest {
protected:
    // Every test starts with a 1.4.2 browser control library registered; tests that need another
    // one call control() again.
    void SetUp() override {
        JPluginTest::SetUp();
        control("C:\\j2re1.4.2\\bin\\npjpi142.dll");
    }
    // What configure and restore may touch: the user's and the machine's
    // JavaSoft keys and the two folders.
    std::string snapshot() const {
        // The four parts are joined by "--" lines, so a change in any key or folder changes the
        // whole text.
        return registryTree(HKEY_CURRENT_USER, "Software\\JavaSoft") + "--\n" +
               registryTree(HKEY_LOCAL_MACHINE, "Software\\JavaSoft") + "--\n" + folderTree(profile_.dir()) +
               "--\n" + folderTree(deploy_.dir());
    }
};

}  // namespace

// Three property files (one with the key, one without, one already prepared) and a folder that
// matches properties*.
TEST_F(RestoreTest, ProfileFilesWithAndWithoutTheKey) {
    // The short form of the classes folder, escaped as the preparation writes it.
    const std::string option = escaped("-Xbootclasspath/p:" + shortClasses());
    putFile(profile_.file("properties142"), "a=1\r\njavaplugin.jre.params=-Xmx96m\r\nb=2\r\n");
    putFile(profile_.file("properties131"), "x=1\r\n");
    putFile(profile_.file("properties150"), "javaplugin.jre.params=-Xmx1m -Xrunjvmtap " + option + "\r\n");
    testsupport::makeDirs(profile_.file("properties_folder"));
    EXPECT_EQ(1, configureJavaPlugin("-Dtrace=1", false, false));
    // An existing value keeps its place, followed by the escaped extra option, the bootclasspath
    // option and, last, the agent.
    EXPECT_EQ("a=1\r\nb=2\r\n\r\njavaplugin.jre.params=-Xmx96m -Dtrace\\=1 " + option + " -Xrunjvmtap",
              readFile(profile_.file("properties142")));
    EXPECT_EQ("x=1\r\n\r\njavaplugin.jre.params=-Dtrace\\=1 " + option + " -Xrunjvmtap",
              readFile(profile_.file("properties131")));
    // From "-Xmx1m -Xrunjvmtap <option>" the agent is cut out, leaving two spaces. The option
    // already there is not appended again, so the empty slot where it would go leaves two spaces
    // before the agent.
    EXPECT_EQ("\r\njavaplugin.jre.params=-Xmx1m  " + option + " -Dtrace\\=1  -Xrunjvmtap",
              readFile(profile_.file("properties150")))
        << "agent dropped, option not doubled, one agent at the end";
    // Only files are backed up: the matching folder gets no bk_ entry.
    EXPECT_EQ("x=1\r\n", readFile(profile_.file("bk_properties131")));
    EXPECT_FALSE(fileExists(profile_.file("bk_properties_folder")));
    EXPECT_EQ("", log_.text());
}

// Three registered versions, a deployment file and two profile files, run under four starting
// states of the user's key.
TEST_F(RestoreTest, ConfigureThenRestoreGivesEverythingBack) {
    registerVersion("1.4.2_03", top_.path());
    registerVersion("1.6.0_10", top_.path());
    registerVersion("1.6.0_20", top_.path());
    putFile(deploy_.file("deployment.properties"), "deployment.javapi.jre.1.6.0_20.args=-Xmx64m\r\nz=9\r\n");
    putFile(profile_.file("properties142_03"), "a=1\r\njavaplugin.jre.params=-Xmx96m\r\n");
    putFile(profile_.file("properties131"), "x=1");
    struct {
        const char *label;
        const char *previous;  // null: absent
        bool keyMissing;       // the user's Java Plug-in key is not there at all
    } cases[] = {
        {"value", "-Xmx96m -Dq=C:\\a b", false},
        {"empty value", "", false},
        {"no value", nullptr, false},
        {"no key", nullptr, true},
    };
    for (const auto &c : cases) {
        runtimeParams(c.previous);
        if (c.keyMissing) {
            RegDeleteKeyA(HKEY_CURRENT_USER, kUserPluginKey);  // the sandbox brings it back if it was there
            ASSERT_EQ("(absent)", runtimeParamsValue());
        }
        const std::string before = snapshot();
        // The recorded state is cleared so each case is a fresh preparation; otherwise the first
        // case's record would still be in force, as the second-preparation test shows.
        javaPluginState() = JavaPluginState();
        EXPECT_EQ(1, configureJavaPlugin("-Dtrace=1", true, false)) << c.label;
        // The preparation must change something, or the equality after restoration would prove
        // nothing.
        EXPECT_NE(before, snapshot()) << c.label;
        EXPECT_TRUE(fileExists(deploy_.file("bk_deployment.properties"))) << c.label;
        EXPECT_TRUE(fileExists(profile_.file("bk_properties131"))) << c.label;
        EXPECT_NE(std::string::npos, runtimeParamsValue().find("-Xrunjvmtap")) << c.label;
        restoreJavaPlugin();
        EXPECT_EQ(before, snapshot()) << c.label;
        // A second restoration finds nothing recorded to act on and must leave the state alone.
        restoreJavaPlugin();
        EXPECT_EQ(before, snapshot()) << c.label << ": a second restoration";
    }
    EXPECT_EQ("", log_.text());
}

// After restoration the user's value is the previous one with the agent taken out, not deleted or
// cut: a lone "-Xrunjvmtap" becomes a single space.
TEST_F(RestoreTest, RegistryValueAfterTheRestoration) {
    const std::string longValue = "-Dlong=" + std::string(5000, 'v');
    struct {
        std::string before, after;
    } cases[] = {
        {"-Xrunjvmtap", " "},  // what an interrupted recording left: cleaned, not deleted
        {"-Xmx96m -Xrunjvmtap -Dq=1", "-Xmx96m  -Dq=1"},
        {longValue, longValue},  // longer than any fixed read
    };
    for (const auto &c : cases) {
        runtimeParams(c.before.c_str());
        javaPluginState() = JavaPluginState();
        EXPECT_EQ(1, configureJavaPlugin("", false, false));
        // The prepared value starts with the cleaned previous value, and the 5000-character case
        // shows that it was not truncated.
        EXPECT_EQ(0u, runtimeParamsValue().find(c.after)) << c.before.substr(0, 40);
        restoreJavaPlugin();
        EXPECT_EQ(c.after, runtimeParamsValue()) << c.before.substr(0, 40);
    }
}

// Only what the preparation recorded is put back, and only once.
TEST_F(RestoreTest, RestorationActsOnceOnWhatWasRecorded) {
    putFile(profile_.file("properties142"), "a=1\r\n");
    runtimeParams("-Xmx96m");
    EXPECT_EQ(1, configureJavaPlugin("", false, false));
    restoreJavaPlugin();
    EXPECT_EQ("-Xmx96m", runtimeParamsValue());
    EXPECT_EQ("a=1\r\n", readFile(profile_.file("properties142")));

    // Later changes of the user, and a backup that is not ours, stay.
    runtimeParams("-Xnew");
    // A bk_ file made after the restoration is not taken as a backup to move back.
    putFile(profile_.file("bk_properties142"), "someone else's");
    restoreJavaPlugin();
    EXPECT_EQ("-Xnew", runtimeParamsValue());
    EXPECT_EQ("a=1\r\n", readFile(profile_.file("properties142")));
    EXPECT_TRUE(fileExists(profile_.file("bk_properties142")));
}

// With a 1.1 family library or in hook-library mode, the user's value stays as it was, and two
// restorations still do not delete it.
TEST_F(RestoreTest, ValueNotChangedByThePreparationIsNeverDeleted) {
    struct {
        const char *label;
        const char *library;
        bool hookLibraryMode;
    } cases[] = {
        {"1.1 family", "C:\\jre\\1.1\\npjava11.dll", false},
        {"hook-library mode", "C:\\j2re1.4.2\\bin\\npjpi142.dll", true},
    };
    for (const auto &c : cases) {
        control(c.library);
        runtimeParams("-Xmx96m");
        javaPluginState() = JavaPluginState();
        EXPECT_EQ(1, configureJavaPlugin("-Dx=1", false, c.hookLibraryMode)) << c.label;
        restoreJavaPlugin();
        restoreJavaPlugin();
        EXPECT_EQ("-Xmx96m", runtimeParamsValue()) << c.label;
    }
}

// Restoration returns to the state before the first preparation, so the second preparation did not
// overwrite the first record.
TEST_F(RestoreTest, SecondPreparationBeforeARestorationKeepsTheFirstRecord) {
    runtimeParams("-Xmx96m");
    putFile(profile_.file("properties142"), "a=1\r\n");
    EXPECT_EQ(1, configureJavaPlugin("-Dx=1", false, false));
    EXPECT_EQ(1, configureJavaPlugin("-Dy=2", false, false));
    restoreJavaPlugin();
    EXPECT_EQ("-Xmx96m", runtimeParamsValue());
    EXPECT_EQ("a=1\r\n", readFile(profile_.file("properties142")));
}

// A backup left beside an edited file is moved back first, and the new edit starts from its bytes.
TEST_F(RestoreTest, InterruptedRecordingIsUndoneByTheNextPreparation) {
    const std::string option = escaped("-Xbootclasspath/p:" + shortClasses());
    putFile(profile_.file("properties142"), "javaplugin.jre.params=edited");
    putFile(profile_.file("bk_properties142"), "a=1\r\n");
    EXPECT_EQ(1, configureJavaPlugin("", false, false));
    EXPECT_EQ("a=1\r\n", readFile(profile_.file("bk_properties142")));
    // An empty extra option leaves the value starting with a space before the bootclasspath
    // option.
    EXPECT_EQ("a=1\r\n\r\njavaplugin.jre.params= " + option + " -Xrunjvmtap", readFile(profile_.file("properties142")));
    restoreJavaPlugin();
    EXPECT_EQ("a=1\r\n", readFile(profile_.file("properties142")));
}
