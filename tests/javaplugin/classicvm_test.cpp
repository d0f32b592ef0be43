// The classic VM given to a Java 1.3 runtime, with the Wine registry.
#include <gtest/gtest.h>

#include "core/loglevel.h"
#include "javaplugin/classicvm.h"
#include "sink/log.h"
#include "tests/support/javaenv.h"
#include "tests/support/logcapture.h"

using testsupport::fileExists;
using testsupport::makeDirs;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Registry key prefix for plug-in versions. The trailing backslash lets plugin() append the
// version directly, so "1.3.1" gives "SOFTWARE\\JavaSoft\\Java Plug-in\\1.3.1".
const char kPluginKey[] = "SOFTWARE\\JavaSoft\\Java Plug-in\\";
// Two failure cases expect this message: a plug-in with no JDK registered under exactly its
// version, and a registered JDK whose folder does not exist.
const std::string kJdkMissing =
    "Failed to copy JDK 'classic' directory to plugin folder.\nDid not find full installation of JDK1.3 on the local "
    "machine.";

// Java installations of one case: runtimes and JDKs in folders of the
// test's own, registered for the time of the case.
class Installs {
public:
    // A Java Plug-in (or JRE) home with a bin folder unless told otherwise.
    std::string runtime(const std::string &registryKey, bool withBin = true) {
        // count_ is incremented before use, so each home gets its own folder. In a fresh Installs,
        // plugin() then jdk() give "rt1" and then "jdk2".
        std::string home = dir_.file("rt" + std::to_string(++count_));
        // With withBin false, only the home itself is created. The failure test relies on this to
        // reach the point where bin\classic cannot be created.
        makeDirs(withBin ? home + "\\bin" : home);
        java_.reg.setString(HKEY_LOCAL_MACHINE, registryKey, "JavaHome", home);
        return home;
    }
    std::string plugin(const std::string &version, bool withBin = true) {
        return runtime(kPluginKey + version, withBin);
    }
    std::string jre(const std::string &version) {
        // CurrentVersion is written before the home is registered under that version's subkey.
        // This is the registration the JRE-mode cases look up.
        java_.reg.setString(HKEY_LOCAL_MACHINE, kJreKey, "CurrentVersion", version);
        return runtime(std::string(kJreKey) + "\\" + version);
    }
    // A JDK whose jre\bin\classic holds a jvm.dll naming its version.
    std::string jdk(const std::string &version, bool withJvm = true) {
        std::string home = dir_.file("jdk" + std::to_string(++count_));
        makeDirs(home + "\\jre\\bin\\classic");
        // The DLL's contents name the version, so a copied file shows which JDK it came from. With
        // withJvm false the classic folder stays empty and the copy step has nothing to take.
        if (withJvm) writeFile(home + "\\jre\\bin\\classic\\jvm.dll", "jvm " + version);
        java_.reg.setString(HKEY_LOCAL_MACHINE, std::string(kJdkKey) + "\\" + version, "JavaHome", home);
        return home;
    }
    // Registers a JavaHome without creating any folder. Together with missingFolder(), this gives
    // a home that is registered but does not exist.
    void registerOnly(const std::string &key, const std::string &home) {
        java_.reg.setString(HKEY_LOCAL_MACHINE, key, "JavaHome", home);
    }
    std::string missingFolder() { return dir_.file("nowhere"); }

private:
    JavaEnv java_;
    TempDir dir_;
    // runtime() and jdk() share this one counter, so no two folders made by the same Installs get
    // the same name.
    int count_ = 0;
};

}  // namespace

// Each version runs in its own Installs. A JDK registered as "1.3" is added first, and the copied
// file must read "jvm 1.3.1" or "jvm 1.3.0_02", not "jvm 1.3". This shows plug-in mode takes the
// JDK whose key equals the plug-in version exactly.
TEST(ClassicVm, PluginModeCopiesTheJvmOfTheSameJdk) {
    for (const char *version : {"1.3.1", "1.3.0_02"}) {
        Installs in;
        LogCapture log;
        std::string home = in.plugin(version);
        in.jdk("1.3");  // another JDK 1.3 is not taken
        in.jdk(version);
        // The true argument selects plug-in mode, where the target home is found under the plug-in
        // key for the given version.
        provisionClassicVm(version, true);
        EXPECT_EQ(std::string("jvm ") + version, readFile(home + "\\bin\\classic\\jvm.dll")) << version;
        EXPECT_EQ("", log.text()) << version;
    }
}

TEST(ClassicVm, NothingToDo) {
    {
        Installs in;  // not a 1.3 version
        LogCapture log;
        std::string home = in.plugin("1.4.2");
        in.jdk("1.4.2");
        // 1.4.2 is not a 1.3 version, so no bin\classic folder is created even though a JDK of the
        // same version is registered.
        provisionClassicVm("1.4.2", true);
        EXPECT_FALSE(fileExists(home + "\\bin\\classic"));
        provisionClassicVm("", false);  // what the launch passes for a JRE in the system folder
        EXPECT_EQ("", log.text());
    }
    {
        Installs in;  // bin\classic already there, even without a jvm.dll
        LogCapture log;
        std::string home = in.plugin("1.3.1");
        // bin\classic already exists, even though it is empty. The copy is expected to be skipped,
        // so jvm.dll stays absent although the JDK has one.
        makeDirs(home + "\\bin\\classic");
        in.jdk("1.3.1");
        provisionClassicVm("1.3.1", true);
        EXPECT_FALSE(fileExists(home + "\\bin\\classic\\jvm.dll"));
        EXPECT_EQ("", log.text());
    }
}

TEST(ClassicVm, FailuresAreLoggedAndStop) {
    // Each setup breaks one step of the chain: finding the plug-in in the registry, finding the
    // JDK of the same version, finding that JDK's folder, creating bin\classic, and copying
    // jvm.dll.
    enum Setup { NoPlugin, NoSameJdk, JdkFolderMissing, NoBinFolder, NoJvmInJdk };
    struct {
        const char *label;
        Setup setup;
    } cases[] = {
        {"plug-in not registered", NoPlugin},   {"no JDK of the same version", NoSameJdk},
        {"JDK folder missing", JdkFolderMissing}, {"home without bin", NoBinFolder},
        {"JDK without jvm.dll", NoJvmInJdk},
    };
    for (const auto &c : cases) {
        Installs in;
        LogCapture log;
        // home stays empty for NoPlugin; the folder check below guards against that with
        // !home.empty().
        std::string home, jdk, expected;
        switch (c.setup) {
        case NoPlugin:
            expected = "Failed to locate Plugin 1.3.1 installation folder in registry. Cannot copy 'classic' "
                       "directory to plugin folder.";
            break;
        case NoSameJdk:
            home = in.plugin("1.3.1");
            in.jdk("1.3");
            expected = kJdkMissing;
            break;
        case JdkFolderMissing:
            home = in.plugin("1.3.1");
            in.registerOnly(std::string(kJdkKey) + "\\1.3.1", in.missingFolder());
            expected = kJdkMissing;
            break;
        case NoBinFolder:
            home = in.plugin("1.3.1", false);
            in.jdk("1.3.1");
            // The home has no bin folder, so creating bin\classic fails with path-not-found. The
            // system text for that error follows the path in the expected message.
            expected = "Failed to create directory: " + home + "\\bin\\classic. " + systemErrorText(ERROR_PATH_NOT_FOUND);
            break;
        case NoJvmInJdk:
            home = in.plugin("1.3.1");
            // The JDK home is kept because the expected message names the source jvm.dll inside
            // it.
            jdk = in.jdk("1.3.1", false);
            expected = "Failed to copy file from: " + jdk + "\\jre\\bin\\classic\\jvm.dll to: " + home +
                       "\\bin\\classic\\jvm.dll. " + systemErrorText(ERROR_FILE_NOT_FOUND);
            break;
        }
        provisionClassicVm("1.3.1", true);
        EXPECT_EQ(expected, log.text()) << c.label;
        // No case may leave a jvm.dll behind, whichever step failed.
        EXPECT_FALSE(fileExists(home + "\\bin\\classic\\jvm.dll")) << c.label;
        // A folder made before a failed copy stays.
        EXPECT_EQ(c.setup == NoJvmInJdk, !home.empty() && fileExists(home + "\\bin\\classic")) << c.label;
        // The second run uses log level 0, and its output is checked against the same text
        // expected from the first run.
        setLogLevel(0);
        provisionClassicVm("1.3.1", true);
        EXPECT_EQ(expected, log.text()) << c.label << ": logged with the log off";
    }
}

TEST(ClassicVm, JreModeUsesTheRegisteredJreAndJdk13) {
    {
        Installs in;
        LogCapture log;
        // jre() registers "1.3" as CurrentVersion. The home therefore comes from that
        // registration, not from the "1.3.1" passed below.
        std::string home = in.jre("1.3");
        in.jdk("1.3.1");  // JRE mode asks for the JDK registered as 1.3
        in.jdk("1.3");
        provisionClassicVm("1.3.1", false);
        // The file reads "jvm 1.3", so the JDK under "1.3" was copied even though the "1.3.1" JDK
        // matches the version argument.
        EXPECT_EQ("jvm 1.3", readFile(home + "\\bin\\classic\\jvm.dll"));
        EXPECT_EQ("", log.text());
    }
    {
        Installs in;
        LogCapture log;
        in.jdk("1.3");
        // No JRE is registered, so the expected message names the JRE registry lookup rather than
        // the JDK.
        provisionClassicVm("1.3", false);
        EXPECT_EQ("Failed to locate JRE installation folder in registry. Cannot copy 'classic' directory to JRE folder.",
                  log.text());
    }
    {
        Installs in;
        LogCapture log;
        std::string home = in.jre("1.3");
        in.jdk("1.3.1");
        // Only a 1.3.1 JDK exists here. The JDK lookup fails before any folder is made, so the JRE
        // home gets no bin\classic.
        provisionClassicVm("1.3", false);
        EXPECT_EQ(kJdkMissing, log.text());
        EXPECT_FALSE(fileExists(home + "\\bin\\classic"));
    }
}
