// configureJavaPlugin: the family of the plug-in, hook-library mode, the
// registry value, the 1.1 family, and the property files made for versions
// that lack one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "javaplugin/configure.h"
#include "javaplugin/pluginstate.h"
#include "tests/javaplugin/pluginfixture.h"
#include "tests/javaplugin/snapshot.h"
#include "win/env.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

// An empty result from win::environmentVariable becomes "(unset)", which is the text the
// expectations compare against.
std::string envOf(const char *name) {
    std::string v = win::environmentVariable(name);
    return v.empty() ? "(unset)" : v;
}

// Names in `dir` (ending in a backslash) that match the pattern.
std::vector<std::string> names(const std::string &dir, const char *pattern) {
    // When nothing matches, or the folder is missing, FindFirstFileA returns INVALID_HANDLE_VALUE
    // and the list comes back empty.
    std::vector<std::string> out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    // FindFirstFileA has already put the first match in fd. The do-while stores that match before
    // asking FindNextFileA for the next one.
    do out.push_back(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
}

}  // namespace

TEST_F(JPluginTest, GenerationFromTheControlLibrary) {
    struct {
        const char *library;
        int generation;
    } cases[] = {
        {"C:\\Program Files\\JavaSoft\\JRE\\1.1\\bin\\npjava11.dll", PluginGen11},
        {"C:\\Program Files\\JavaSoft\\JRE\\1.2\\bin\\npjpi12.dll", PluginGen12},
        {"C:\\j2re1.4.2\\bin\\npjpi142.dll", PluginGen13Plus},
        {"C:\\jre\\1.2\\x1.1\\npjpi.dll", PluginGen11},  // both: the older family
        {"", PluginGen13Plus},
    };
    // The control library path decides the generation. A path containing both a 1.2 folder and
    // "1.1" expects the older family, and an empty path falls to PluginGen13Plus.
    for (const auto &c : cases) {
        control(c.library);
        // The state is reset each time, so the generation read after the call comes from this
        // library alone.
        javaPluginState() = JavaPluginState();
        EXPECT_EQ(1, configureJavaPlugin("", true, true)) << c.library;
        EXPECT_EQ(c.generation, javaPluginState().generation) << c.library;
        // Only PluginGen11 expects _CLASSLOAD_HOOK set to "jvmtap". The variable is cleared after
        // each case so the next case starts unset.
        EXPECT_EQ(c.generation == PluginGen11 ? "jvmtap" : "(unset)", envOf("_CLASSLOAD_HOOK")) << c.library;
        SetEnvironmentVariableA("_CLASSLOAD_HOOK", nullptr);
    }
    // With the control value hidden, the call returns 0 and logs the warning. It writes no runtime
    // parameters and keeps the generation left by the last loop case.
    control(nullptr);
    EXPECT_EQ(0, configureJavaPlugin("", true, false));
    EXPECT_EQ(PluginGen13Plus, javaPluginState().generation) << "kept";
    EXPECT_EQ("Warning: Registry doesn not have key assosiated with plugin. Plugin is not supported.\n", log_.text());
    EXPECT_EQ("(absent)", runtimeParamsValue());
}

TEST_F(JPluginTest, HookLibraryModeLeavesTheNewerPluginsAlone) {
    control("C:\\jre\\bin\\npjpi160.dll");
    registerVersion("1.6.0_20", top_.path());
    runtimeParams("-Xmx96m");
    putFile(deploy_.file("deployment.properties"), "a=1\r\n");
    putFile(profile_.file("properties142"), "javaplugin.jre.params=-Xmx1m\r\n");
    // The registry and both folders are captured before the call and compared after it. In
    // hook-library mode (third argument true), any change to the user's parameters, profile files
    // or deployment.properties fails the test.
    const std::string reg = registryTree(HKEY_CURRENT_USER, kUserPluginKey);
    const std::string profile = folderTree(profile_.dir()), deploy = folderTree(deploy_.dir());
    EXPECT_EQ(1, configureJavaPlugin("-Dx=1", true, true));
    EXPECT_EQ(PluginGen13Plus, javaPluginState().generation);
    EXPECT_EQ(reg, registryTree(HKEY_CURRENT_USER, kUserPluginKey));
    EXPECT_EQ(profile, folderTree(profile_.dir()));
    EXPECT_EQ(deploy, folderTree(deploy_.dir()));
    EXPECT_EQ("", log_.text());
}

TEST_F(JPluginTest, RegistryValueWhileRecording) {
    control("C:\\jre\\bin\\npjpi142.dll");
    // The user parameter "%MIVT_HOME%" is expected to be expanded to C:\home in the stored value.
    ScopedEnv home("MIVT_HOME", "C:\\home");
    const std::string S = shortClasses();
    struct {
        const char *params;
        const char *previous;  // null: absent
        const char *jprops, *host;
        // The expected stored text, compared exactly. Runs of spaces come from removed or empty
        // pieces. A user -Xbootclasspath/a: means no /p: entry is added, a user -Xrunjvmtap:x
        // means no plain agent is appended, LoadParentFirst adds the \boot entry, and Java_Classic
        // adds -classic in front.
        std::string value;
    } cases[] = {
        {"", nullptr, "", "", "  -Xbootclasspath/p:" + S + " -Xrunjvmtap"},
        {"-Dtrace=1", "-Xmx96m", "", "", "-Xmx96m -Dtrace=1 -Xbootclasspath/p:" + S + " -Xrunjvmtap"},
        {"-Xbootclasspath/a:C:\\x.jar -Dy=1", "-Xmx96m", "", "",
         "-Xmx96m -Xbootclasspath/a:C:\\x.jar -Dy=1   -Xrunjvmtap"},
        {"-Xrunjvmtap:x", nullptr, "", "", "-Xrunjvmtap:x -Xbootclasspath/p:" + S},
        {"-Dhome=%MIVT_HOME%", nullptr, "LoadParentFirst=1\r\n", "",
         "-Dhome=C:\\home -Xbootclasspath/p:" + S + ";" + S + "\\boot -Xrunjvmtap"},
        {"", "-Xrunjvmtap", "LoadParentFirst=1\r\n", "Java_Classic=1\r\n",
         "-classic     -Xbootclasspath/p:" + S + ";" + S + "\\boot -Xrunjvmtap"},
        {"", "", "", "", "  -Xbootclasspath/p:" + S + " -Xrunjvmtap"},
    };
    // The second pass repeats every case with vendor set. That pass expects ";S\\srv" right after
    // the classes path and before any \boot entry.
    for (bool vendor : {false, true}) {
        for (const auto &c : cases) {
            std::string value = c.value;
            if (vendor) {
                // The srv folder follows the classes folder, before boot.
                const std::string plain = "-Xbootclasspath/p:" + S;
                size_t at = value.find(plain);
                // find fails for values without the plain /p: option, such as the /a: case, so
                // those values get no srv entry.
                if (at != std::string::npos) value.insert(at + plain.size(), ";" + S + "\\srv");
            }
            recorderSettings(c.jprops);
            hostSettings(c.host);
            // A null previous value hides the registry value. The last case passes an empty string
            // instead and expects the same result as absent.
            runtimeParams(c.previous);
            javaPluginState() = JavaPluginState();
            EXPECT_EQ(1, configureJavaPlugin(c.params, vendor, false));
            EXPECT_EQ(value, runtimeParamsValue()) << c.params << " | " << (c.previous ? c.previous : "(absent)");
        }
    }
}

TEST_F(JPluginTest, OlderFamilyGetsTheVariableAndKeepsItsFiles) {
    control("C:\\Program Files\\JavaSoft\\JRE\\1.1\\bin\\npjava11.dll");
    runtimeParams("-Xmx96m");
    registerVersion("1.6.0_20", top_.path());
    putFile(deploy_.file("deployment.properties"), "a=1\r\n");
    putFile(profile_.file("properties142"), "javaplugin.jre.params=-Xmx1m\r\n");
    const std::string profile = folderTree(profile_.dir());
    EXPECT_EQ(1, configureJavaPlugin("-Dx=1", false, false));
    EXPECT_EQ("jvmtap", envOf("_CLASSLOAD_HOOK"));
    EXPECT_EQ("-Xmx96m", runtimeParamsValue());
    EXPECT_EQ(profile, folderTree(profile_.dir())) << "the other versions' files are left alone";
    // The lambda turns backslashes into forward slashes to match the deployment line. No srv entry
    // appears because vendor is false, and the line is appended after a blank line following the
    // existing contents.
    EXPECT_EQ("a=1\r\n\r\ndeployment.javapi.jre.1.6.0_20.args= -agentlib:jvmtap -Xbootclasspath/p:" +
                  [&] {
                      std::string s = shortClasses();
                      for (char &ch : s) {
                          if (ch == '\\') ch = '/';
                      }
                      return s;
                  }() + "; -Dx=1",
              readFile(deploy_.file("deployment.properties")))
        << "the 1.6 versions are prepared for every family";
}

TEST_F(JPluginTest, PropertyFilesMadeForVersionsThatLackOne) {
    control("C:\\jre\\bin\\npjpi142.dll");
    TempDir homes;
    const std::string withJavaw = homes.file("j142"), classic = homes.file("j131"), jdk = homes.file("jdk131");
    testsupport::makeDirs(withJavaw + "\\bin");
    // A copy of fakejavaw.exe stands in for 1.4.2's javaw.exe. Because it prints its own command
    // line, the file that run leaves in the output folder holds the creator command it was started
    // with.
    ASSERT_TRUE(CopyFileA((testsupport::exeDir() + "\\fakejavaw.exe").c_str(),
                          (withJavaw + "\\bin\\javaw.exe").c_str(), FALSE));
    // 1.3.1's home has java.exe but no javaw.exe. It is expected to get the classic VM from the
    // 1.3.1 JDK instead of a creator run.
    putFile(classic + "\\bin\\java.exe");
    putFile(jdk + "\\jre\\bin\\classic\\jvm.dll", "classic vm");
    registerVersion("1.4.2", withJavaw);
    registerVersion("1.3.1", classic);
    // An empty home makes registerVersion write only a Description value, so this version key has
    // no JavaHome.
    registerVersion("1.3.0", "");  // no JavaHome: neither a creator nor a classic VM
    reg_.setString(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Development Kit\\1.3.1", "JavaHome", jdk);
    reg_.setString(HKEY_LOCAL_MACHINE, "SOFTWARE\\JavaSoft\\Java Development Kit\\1.3.0", "JavaHome", jdk);

    EXPECT_EQ(1, configureJavaPlugin("", false, false));
    const std::string out = log_.outputDir();
    std::vector<std::string> made = names(out, "plugin*");
    // A single output named plugin*, starting with plugin142_, shows the creator ran for 1.4.2
    // alone.
    ASSERT_EQ(1u, made.size()) << "one creator run, for 1.4.2";
    EXPECT_EQ(0u, made[0].find("plugin142_"));
    EXPECT_EQ("\"" + withJavaw + "\\bin\\javaw.exe\" -classpath \"" + withJavaw + "\\lib\\jaws.jar;" + classesDir() +
                  "\" -Djavaplugin.nodotversion=142 utils.PluginPropsCreator",
              readFile(out + made[0]));
    EXPECT_EQ("classic vm", readFile(classic + "\\bin\\classic\\jvm.dll"));
    // The home-less 1.3.0 must not cause a bin\classic to appear at the top of the temporary
    // folder.
    EXPECT_FALSE(fileExists(homes.file("bin\\classic")));
    EXPECT_EQ("", log_.text());

    // A version that has its file gets no run; a failing run is logged.
    putFile(profile_.file("properties142"), "x=1\r\n");
    registerVersion("1.4.1", withJavaw);
    ScopedEnv fail("FAKE_JAVAW_EXIT", "3");
    // The state is reset so this second configure starts fresh.
    javaPluginState() = JavaPluginState();
    EXPECT_EQ(1, configureJavaPlugin("", false, false));
    // FAKE_JAVAW_EXIT=3 makes the 1.4.1 run exit nonzero, and that run is logged as failed.
    // properties142 now exists, so the plugin142_ count stays at one.
    EXPECT_EQ(1u, names(out, "plugin141_*").size());
    EXPECT_EQ(1u, names(out, "plugin142_*").size());
    EXPECT_EQ("starting process \"" + withJavaw + "\\bin\\javaw.exe\" -classpath \"" + withJavaw +
                  "\\lib\\jaws.jar;" + classesDir() + "\" -Djavaplugin.nodotversion=141 utils.PluginPropsCreator failed!",
              log_.text());
}
