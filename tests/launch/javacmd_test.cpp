// The command line of a Java applet or application: typical lines,
// the environment during and after the start, the redirection, the
// warnings of the checks, the classic VM and %CLASSPATH%.
#include <gtest/gtest.h>

#include <string>

#include "core/loglevel.h"
#include "core/state.h"
#include "launch/javacmd.h"
#include "launch/launchenv.h"
#include "launch/recstate.h"
#include "tests/launch/launchfixture.h"
#include "tests/support/javaenv.h"
#include "win/env.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

const char kApplet[] = "C:\\app\\page.html";
const char kMain[] = "com.acme.Main";

class JavaCmdTest : public LaunchTest {
protected:
    // Every test starts at the JDK 1.5 level unless it calls level itself.
    void SetUp() override { level(kJdk15); }
    void level(int jdkLevel) {
        recordingState().jdkLevel = jdkLevel;
        // The expected boot class paths are built from this folder: its srv and boot subfolders
        // and the folder itself.
        recordingState().supportClassesDir.assign("C:\\QW\\classes");
    }
    // Builds for the type with the usual inputs of a start outside
    // hook-library mode: the boot class path when the JDK is known and the
    // parameters name none.
    std::string build(int type, const std::string &params, bool vendor = true, bool hook = false) {
        // Type 0 is an applet started from the page kApplet; type 1 is the application kMain with
        // the parameter "-v".
        if (type == 0) startRec(0, kApplet);
        else startRec(1, kMain, "-v");
        // A boot class path given by the user turns ours off, so no -Xbootclasspath of our own is
        // added then.
        bool boot = isKnownJdk(recordingState().jdkLevel) && params.find("-Xbootclasspath") == std::string::npos;
        name_ = buildJavaCommandLine(params, boot, vendor, hook);
        // The line is read from the recording state. name_ keeps the function's own result, the
        // name of the type.
        return recordingState().launchCommandLine.text;
    }
    std::string name_;
};

}  // namespace

TEST_F(JavaCmdTest, CommandLineOfEachApplicationTypeByteForByte) {
    // LoadParentFirst=1 adds the boot subfolder to the boot path, and SetJavaOptions=0 keeps the
    // options on the command line instead of in _JAVA_OPTIONS.
    recorderSettings("LoadParentFirst=1\r\nSetJavaOptions=0\r\n");
    EXPECT_EQ("cmd /kappletviewer.exe -J-Xbootclasspath/p:\"C:\\QW\\classes\\srv;C:\\QW\\classes;C:\\QW\\classes\\boot\""
              "  -J-Xrunjvmtap  C:\\app\\page.html",
              build(0, ""));
    // For the applet every VM option gets the -J prefix and the page becomes the applet URL.
    EXPECT_EQ("applet", name_);
    EXPECT_EQ(kApplet, recordingState().appletUrl.text);

    EXPECT_EQ("cmd /kjava.exe -Xbootclasspath/p:\"C:\\QW\\classes\\srv;C:\\QW\\classes;C:\\QW\\classes\\boot\" "
              "-Xrunjvmtap  com.acme.Main -v",
              build(1, ""));
    EXPECT_EQ("application", name_);
    // An application leaves the applet URL set but empty, rather than unset.
    EXPECT_TRUE(recordingState().appletUrl.set);
    EXPECT_EQ("", recordingState().appletUrl.text);
    EXPECT_EQ("", log_.text());
}

TEST_F(JavaCmdTest, EnvironmentDuringAndAfterTheStart) {
    // Without LoadParentFirst the boot path has no boot subfolder. In the variable it is written
    // unquoted, while on the command line it is quoted.
    const std::string boot = "-Xbootclasspath/p:C:\\QW\\classes\\srv;C:\\QW\\classes   ";
    const std::string quoted = "-Xbootclasspath/p:\"C:\\QW\\classes\\srv;C:\\QW\\classes\" ";
    struct {
        int level, type;
        bool javaOptions;
        const char *params;
        std::string line, javaOptionsVar, hookVar;
    } cases[] = {
        {kJdk16, 1, true, "", "cmd /kjava.exe com.acme.Main -v", boot + "-agentlib:jvmtap ", "(unset)"},
        {kJdk16, 1, true, "-Xmx64m", "cmd /kjava.exe com.acme.Main -v", boot + "-agentlib:jvmtap -Xmx64m ",
         "(unset)"},
        {kJdk16, 1, false, "", "cmd /kjava.exe " + quoted + "-agentlib:jvmtap  com.acme.Main -v", "(unset)",
         "(unset)"},
        {kJdk15, 0, true, "", "cmd /kappletviewer.exe C:\\app\\page.html", boot + "-Xrunjvmtap ", "(unset)"},
        {kJdk15, 0, false, "-J-Xmx64m",
         "cmd /kappletviewer.exe -J" + quoted + " -J-Xrunjvmtap -J-Xmx64m  C:\\app\\page.html", "(unset)",
         "(unset)"},
        {kJdk15, 1, false, "", "cmd /kjava.exe " + quoted + "-Xrunjvmtap  com.acme.Main -v", "(unset)", "(unset)"},
        {kJdkOther, 1, true, "", "cmd /kjava.exe  com.acme.Main -v", "(unset)", "jvmtap"},
        {kJdkOther, 0, false, "-J-Xmx64m", "cmd /kappletviewer.exe -J-Xmx64m  C:\\app\\page.html", "(unset)",
         "jvmtap"},
    };
    for (const auto &c : cases) {
        recorderSettings(c.javaOptions ? "SetJavaOptions=1\r\n" : "");
        level(c.level);
        // The rows show that at 1.6 the agent is -agentlib:jvmtap and at 1.5 it is -Xrunjvmtap,
        // with user options following it. With SetJavaOptions the options move into _JAVA_OPTIONS
        // and the line stays plain. For another JDK no options are added and _CLASSLOAD_HOOK is
        // set to jvmtap instead.
        EXPECT_EQ(c.line, build(c.type, c.params)) << c.level << " " << c.type << " " << c.javaOptions;
        EXPECT_EQ(c.javaOptionsVar, envOf("_JAVA_OPTIONS")) << c.level << " " << c.type << " " << c.javaOptions;
        EXPECT_EQ(c.hookVar, envOf("_CLASSLOAD_HOOK")) << c.level << " " << c.type << " " << c.javaOptions;
        // Cleanup must remove both variables after each row, or the next row's expectations would
        // see them.
        cleanUpLaunchEnvironment();
        EXPECT_EQ("(unset)", envOf("_JAVA_OPTIONS"));
        EXPECT_EQ("(unset)", envOf("_CLASSLOAD_HOOK"));
    }
    // An undetermined JDK takes nothing away.
    win::putEnvironment("_JAVA_OPTIONS=-Xmx1m");
    win::putEnvironment("_CLASSLOAD_HOOK=x");
    recordingState().jdkLevel = kJdkUndetermined;
    // With the level undetermined, cleanup leaves both variables as found, even values the launch
    // did not set.
    cleanUpLaunchEnvironment();
    EXPECT_EQ("-Xmx1m", envOf("_JAVA_OPTIONS"));
    EXPECT_EQ("x", envOf("_CLASSLOAD_HOOK"));
}

TEST_F(JavaCmdTest, OptionsInTheVariableHaveTheirReferencesExpanded) {
    testsupport::ScopedEnv heap("MIVT_HEAP", "96m");
    recorderSettings("SetJavaOptions=1\r\n");
    level(kJdk16);
    // With vendor false the srv entry is left out, so the boot path is only C:\QW\classes.
    EXPECT_EQ("cmd /kjava.exe com.acme.Main -v", build(1, "-Xmx%MIVT_HEAP%", false));
    // The reference in the parameters is expanded in the variable: -Xmx%MIVT_HEAP% becomes
    // -Xmx96m.
    EXPECT_EQ("-Xbootclasspath/p:\"C:\\QW\\classes\" -agentlib:jvmtap -Xmx96m ", envOf("_JAVA_OPTIONS"));
}

TEST_F(JavaCmdTest, RedirectionByLogLevelOrSetting) {
    const std::string redirect = " > \"" + log_.outputDir() + "\\java_output.log\" 2>&1";
    struct {
        int logLevel;
        bool setting, redirected;
    } cases[] = {{1, false, false}, {2, false, false}, {3, false, true}, {1, true, true}, {0, true, true},
                 {-1, false, false}};
    for (const auto &c : cases) {
        // "yes" does not count as turning the setting on, so those rows depend on the log level
        // alone.
        recorderSettings(c.setting ? "OutputRedirection=1\r\n" : "OutputRedirection=yes\r\n");
        setLogLevel(c.logLevel);
        std::string line = build(1, "", false);
        const std::string plain = "cmd /kjava.exe -Xbootclasspath/p:\"C:\\QW\\classes\" -Xrunjvmtap  com.acme.Main -v";
        // Redirection happens at log level 3 or above, or whenever OutputRedirection=1, even at
        // level 0. Level -1 without the setting gives none.
        EXPECT_EQ(c.redirected ? plain + redirect : plain, line) << c.logLevel << " " << c.setting;
    }
}

TEST_F(JavaCmdTest, WarningsOfTheChecksInTheLog) {
    TempDir other;
    // The classpath variable holds the support folder, which is the entry the -cp warning names as
    // left out.
    SetEnvironmentVariableA("classpath", "C:\\QW\\classes");
    const std::string xboot = "Warning: Additional VM params contains -Xbootclasspath which ";
    const std::string cp = "Warning: Using '-cp' or '-classpath' parameter might be incorrect:\r-cp C:\\app\r"
                           "Entries of the recording class path that it leaves out: C:\\QW\\classes\r";
    struct {
        int level, type;
        bool javaOptions, hook;
        int logLevel;
        std::string params, log;
    } cases[] = {
        {kJdk14, 1, false, false, 1, "-Xbootclasspath/p:C:\\missing",
         xboot + "contains entries that do not exist: C:\\missing\r"},
        {kJdk14, 1, false, false, 1, "-Xbootclasspath/p:" + other.path(),
         xboot + "does not contain a path to <qw_dir>\\classes. Please add it.\r"},
        {kJdk14, 1, false, false, 1, "-Xbootclasspath:\"" + classesDir() + "\"",
         xboot + "does not contain a path to rt.jar. Please add it or use -Xbootclasspath/p: or "
                 "-Xbootclasspath/a: instead.\r"},
        {kJdk14, 1, false, false, 1, "-Xbootclasspath/a:C:\\Program Files\\x.jar",
         xboot + "may be incorrect. If path contains spaces, Please use quotes. (i.e. -Xbootclasspath:\"...\")\r"},
        {kJdk14, 1, false, false, 1, "-Xbootclasspath/q:C:\\x",
         xboot + "may be incorrect. Correct usage: -Xbootclasspath[/p|/a]:\"...\")\r"},
        {kJdk14, 1, false, false, 1, "-Xbootclasspath/p:\"" + classesDir() + "\"", ""},
        {kJdk14, 1, false, false, 1, "-Xmx1m", ""},
        {kJdkOther, 1, false, false, 1, "-Xbootclasspath/p:C:\\missing", ""},  // no check for another JDK
        {kJdk14, 0, false, false, 1, "-Xmx64m", "Warning: Applet VM parameters should start with a '-J' prefix.\r"},
        {kJdk14, 0, true, false, 1, "-Xmx64m", ""},
        {kJdk14, 1, false, false, 1, "-cp C:\\app", cp},
        {kJdk14, 1, false, false, 0, "-cp C:\\app", ""},
        {kJdk14, 0, false, true, 1, "-cp C:\\app -Xbootclasspath/q:C:\\x", ""},
    };
    // The -Xbootclasspath checks apply only to a known JDK outside hook mode. The -cp warning
    // needs log level 1, and an applet's VM parameters must carry -J unless SetJavaOptions is on.
    // Hook mode produces no warning at all.
    for (const auto &c : cases) {
        recorderSettings(c.javaOptions ? "SetJavaOptions=1\r\n" : "");
        level(c.level);
        setLogLevel(c.logLevel);
        const std::string before = log_.text();
        build(c.type, c.params, true, c.hook);
        // Each warning is one line ending in '\r', and only this row's addition is compared.
        EXPECT_EQ(c.log, log_.text().substr(before.size())) << c.params;
        cleanUpLaunchEnvironment();
    }
}

TEST_F(JavaCmdTest, OwnBootClassPathOfTheUserGetsNoOptionOfOurs) {
    level(kJdk14);
    const std::string params = "-Xbootclasspath/a:C:\\x.jar";
    // The user's -Xbootclasspath switches ours off, but the agent option is still added ahead of
    // it.
    EXPECT_EQ("cmd /kjava.exe -Xrunjvmtap -Xbootclasspath/a:C:\\x.jar  com.acme.Main -v", build(1, params));
}

TEST_F(JavaCmdTest, HookLibraryModeGivesPlainLines) {
    SetEnvironmentVariableA("classpath", "C:\\QW\\classes");
    for (int jdk : {kJdkUndetermined, kJdkOther, kJdk16}) {
        level(jdk);
        // In hook mode the parameters pass through unchanged at every level: no agent, no boot
        // path, no variables.
        EXPECT_EQ("cmd /kjava.exe -Xmx1m -cp C:\\app  com.acme.Main -v", build(1, "-Xmx1m -cp C:\\app", true, true));
        EXPECT_EQ("cmd /kappletviewer.exe -Xmx1m  C:\\app\\page.html", build(0, "-Xmx1m", true, true));
        EXPECT_EQ("cmd /kjava.exe  com.acme.Main -v", build(1, "", true, true));
        EXPECT_EQ("(unset)", envOf("_JAVA_OPTIONS"));
        EXPECT_EQ("(unset)", envOf("_CLASSLOAD_HOOK"));
    }
    EXPECT_EQ("", log_.text());
}

TEST_F(JavaCmdTest, PrependedClassPathIsExpanded) {
    JavaEnv java;  // no java.exe on PATH, no JRE registered: no extension files
    recorderSettings("LoadParentFirst=1\r\n");
    hostSettings("Java_Prepend_Classpath=1\r\n");
    SetEnvironmentVariableA("classpath", "C:\\cp1;C:\\cp2");
    // With Java_Prepend_Classpath the boot path is the classpath variable's entries, then the
    // extension files, then the boot subfolder. With no extension files here, that middle part is
    // empty, which gives ";;".
    EXPECT_EQ("cmd /kjava.exe -Xbootclasspath/p:\"C:\\cp1;C:\\cp2;;C:\\QW\\classes\\boot\" -Xrunjvmtap  com.acme.Main -v",
              build(1, "", false));

    TempDir jdk;
    putFile(jdk.file("bin\\java.exe"));
    putFile(jdk.file("jre\\lib\\ext\\a.jar"));
    SetEnvironmentVariableA("PATH", jdk.file("bin").c_str());
    // The later rows show that only the first nine characters count, so 000000002x reads as 2, and
    // prepending stays on.
    hostSettings("Java_Prepend_Classpath=000000002x\r\n");
    recorderSettings("SetJavaOptions=1\r\n");
    EXPECT_EQ("cmd /kjava.exe com.acme.Main -v", build(1, "", false));
    // Rewriting jprops.ini dropped LoadParentFirst, so there is no boot subfolder. The extension
    // file of the java.exe on PATH now fills the middle part.
    EXPECT_EQ("-Xbootclasspath/p:C:\\cp1;C:\\cp2;" + jdk.file("jre\\lib\\ext\\a.jar") + "   -Xrunjvmtap ",
              envOf("_JAVA_OPTIONS"));
}

TEST_F(JavaCmdTest, ClassicVmOfJdk12And13) {
    JavaEnv java;
    struct {
        const char *setting;
        int level;
        const char *params;
        std::string line;
    } cases[] = {
        {"1", kJdk13, "", "cmd /kjava.exe -classic  com.acme.Main -v"},
        {"1", kJdk13, "-classic -Xmx1m", "cmd /kjava.exe -classic -Xmx1m  com.acme.Main -v"},
        {"1", kJdk12, "-Xmx1m", "cmd /kjava.exe -classic -Xmx1m  com.acme.Main -v"},
        {"1", kJdk14, "", "cmd /kjava.exe  com.acme.Main -v"},
        {"2", kJdk13, "", "cmd /kjava.exe  com.acme.Main -v"},
        {"0000000001", kJdk13, "", "cmd /kjava.exe  com.acme.Main -v"},  // only 9 characters count
    };
    for (const auto &c : cases) {
        hostSettings(std::string("Java_Classic=") + c.setting + "\r\n");
        level(c.level);
        EXPECT_EQ(c.line, build(1, c.params, true, true)) << c.setting << " " << c.level << " " << c.params;
    }
}

TEST_F(JavaCmdTest, JavaOfTheSystemFolderGetsTheClassicVmForJdk13) {
    char system[1024];
    UINT n = GetSystemDirectoryA(system, sizeof system);
    ASSERT_TRUE(n > 0 && n < sizeof system);
    const std::string javaExe = std::string(system, n) + "\\java.exe";
    // A java.exe already in the system folder belongs to the machine and must not be replaced or
    // deleted, so the test is skipped.
    if (fileExists(javaExe)) GTEST_SKIP() << javaExe << " belongs to the machine";
    struct Remove {
        std::string path;
        // The destructor deletes the planted file even when an assertion ends the test early.
        ~Remove() { DeleteFileA(path.c_str()); }
    } remove{javaExe};
    putFile(javaExe);

    JavaEnv java;
    SetEnvironmentVariableA("PATH", std::string(system, n).c_str());
    TempDir jre, jdk;
    // The classic VM is provided only by the registered JDK's jre\bin\classic folder.
    putFile(jdk.file("jre\\bin\\classic\\jvm.dll"), "classic vm");
    putFile(jre.file("bin\\java.exe"));
    java.reg.setString(HKEY_LOCAL_MACHINE, kJreKey, "CurrentVersion", "1.3");
    java.reg.setString(HKEY_LOCAL_MACHINE, std::string(kJreKey) + "\\1.3", "JavaHome", jre.path());
    java.reg.setString(HKEY_LOCAL_MACHINE, std::string(kJdkKey) + "\\1.3", "JavaHome", jdk.path());
    hostSettings("Java_Classic=1\r\n");

    struct {
        int level;
        const char *version;
        bool provisioned;
    } cases[] = {{kJdk12, "1.2.2", false}, {kJdk13, "1.3.1_02", true}};
    for (const auto &c : cases) {
        level(c.level);
        recordingState().jdkVersionText.assign(c.version);
        build(1, "", true, true);
        bool ok = false;
        std::string copied = readFile(jre.file("bin\\classic\\jvm.dll"), &ok);
        EXPECT_EQ(c.provisioned, ok) << c.version;
        if (c.provisioned) {
            EXPECT_EQ("classic vm", copied);
        }
    }
}
