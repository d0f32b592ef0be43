// The suite library's class-path functions: expansion of references, the
// prepared class path, the entry that holds a file, classes.zip, lists of
// entries, the Java on PATH and its extension files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "companion/jvenvkit.h"
#include "tests/launch/launchfixture.h"
#include "tests/support/javaenv.h"

using testsupport::makeDirs;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

// An owned text of the library as a string; "(null)" for null.
std::string take(char *owned) {
    // A null result becomes the text "(null)" so that a missing result can be compared like any
    // other. The library's text is released with std::free, so every result passed here must be
    // one the caller owns.
    std::string text = owned ? owned : "(null)";
    std::free(owned);
    return text;
}

std::string shortOf(const std::string &path) {
    char buf[1024];
    // GetShortPathNameA returns the length without the terminator, a larger required size when the
    // buffer is too small, or 0 on failure. The test n && n < sizeof buf therefore turns both
    // failure and truncation into an empty string.
    DWORD n = GetShortPathNameA(path.c_str(), buf, sizeof buf);
    return n && n < sizeof buf ? std::string(buf, n) : std::string();
}

}  // namespace

TEST(EnvSubstitute, ExpandsSetVariablesAndKeepsEverythingElse) {
    ScopedEnv foo("MIVT_FOO", "bar");
    ScopedEnv ref("MIVT_REF", "%MIVT_FOO%");
    // With nullptr, MIVT_UNSET is expected to be absent, and the case "%MIVT_UNSET%;x" relies on
    // that. An unset reference is kept exactly as written.
    ScopedEnv unset("MIVT_UNSET", nullptr);
    struct {
        const char *in, *out;
    } cases[] = {
        {"%MIVT_FOO%", "bar"},
        {"a%MIVT_FOO%b%MIVT_FOO%", "abarbbar"},
        {"%mivt_foo%", "bar"},                  // names without regard to case
        {"100% of %MIVT_FOO%", "100% of bar"},  // a lone "%" stays; its partner opens the reference
        {"%MIVT_UNSET%;x", "%MIVT_UNSET%;x"},
        {"http://h/a%20b%MIVT_FOO%", "http://h/a%20bbar"},
        {"%%", "%%"},
        {"tail%", "tail%"},
        {"%MIVT_REF%", "%MIVT_FOO%"},  // one pass: a value is not expanded again
        {"", ""},
    };
    // The input is streamed after each expectation so a failing row names itself. "%%" and a
    // trailing "%" are left unchanged because neither encloses a name.
    for (const auto &c : cases) EXPECT_EQ(c.out, take(envsubstitute(c.in))) << c.in;
    // A null input gives an empty text, not null: take would otherwise have produced "(null)".
    EXPECT_EQ("", take(envsubstitute(nullptr)));
}

// The expected results show the cleaning rules. Spaces and quotes around entries go, empty entries
// go, and a trailing backslash goes except on a drive root such as "C:\". References are expanded.
// A later entry naming a place already listed is dropped, comparing without regard to case, with
// "/" equal to "\" and short forms equal to long ones. For example, "%MIVT_CPX%;C:\b;C:\X" expands
// to C:\x;C:\y;C:\b;C:\X, and C:\X repeats C:\x, which leaves "C:\x;C:\y;C:\b".
TEST(PrepareClassPath, CleansExpandsAndDropsRepeatedPlaces) {
    TempDir dir;
    const std::string longDir = dir.file("A Long Folder Name");
    makeDirs(longDir);
    const std::string shortDir = shortOf(longDir);
    ASSERT_NE("", shortDir);
    // If the volume gives no distinct short name, the short-form row would prove nothing, so the
    // test stops here instead.
    ASSERT_NE(longDir, shortDir);
    ScopedEnv cpx("MIVT_CPX", "C:\\x;C:\\y");
    struct {
        std::string in, out;
    } cases[] = {
        {" C:\\a ; \"C:\\b\" ;;C:\\c\\", "C:\\a;C:\\b;C:\\c"},
        {"C:\\a;c:\\A\\;C:/a", "C:\\a"},
        {"%MIVT_CPX%;C:\\b;C:\\X", "C:\\x;C:\\y;C:\\b"},
        {"C:\\;D:\\lib\\a.jar", "C:\\;D:\\lib\\a.jar"},
        {longDir + ";" + shortDir + "\\", longDir},  // the short form names the same folder
        {"", ""},
        {";;", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(c.out, take(prepareClassPath(c.in.c_str()))) << c.in;
}

TEST(LocateFileInClasspath, FirstFolderThatHoldsTheFile) {
    TempDir dir;
    makeDirs(dir.file("empty"));
    // A folder carrying the file's name must not count as a hit; only a real file does.
    makeDirs(dir.file("folderNamedLikeIt\\protocol.hooks"));  // a folder, not the file
    putFile(dir.file("first\\protocol.hooks"));
    putFile(dir.file("second\\protocol.hooks"));
    // archive.jar exists but is a file, and its entry is passed over, not searched inside.
    putFile(dir.file("archive.jar"));
    const std::string d = dir.path();
    struct {
        std::string cp, found;
    } cases[] = {
        {d + "\\empty;C:\\missing;" + d + "\\archive.jar;\"" + d + "\\first\";" + d + "\\second", d + "\\first"},
        {d + "\\folderNamedLikeIt;" + d + "\\second\\", d + "\\second\\"},
        {d + "\\empty;" + d + "\\archive.jar", "(null)"},
        {"", "(null)"},
    };
    // The found entry comes back as written in the class path, minus quotes: the second row keeps
    // its trailing backslash. Missing folders and entries without the file are skipped, and an
    // empty or null class path gives null.
    for (const auto &c : cases) EXPECT_EQ(c.found, take(locateFileInClasspath("protocol.hooks", c.cp.c_str()))) << c.cp;
    EXPECT_EQ("(null)", take(locateFileInClasspath("protocol.hooks", nullptr)));
}

TEST(CheckRemoveClassesZip, TakesOutEveryClassesZipInPlace) {
    struct {
        const char *in, *out;
    } cases[] = {
        {"C:\\jdk\\lib\\classes.zip;C:\\a;D:\\x\\CLASSES.ZIP;C:\\classes.zip.bak", "C:\\a;C:\\classes.zip.bak"},
        {"C:\\a; C:\\b", "C:\\a;C:\\b"},
        {"classes.zip", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        // The function rewrites its argument, so the literal is copied, with its terminator, into
        // a writable buffer.
        std::vector<char> text(c.in, c.in + std::strlen(c.in) + 1);
        checkRemoveClassesZip(text.data());
        // Every entry whose file name is classes.zip, in any case and any folder, is removed.
        // "classes.zip.bak" stays, and a space after a separator is dropped too. Removing the only
        // entry leaves "".
        EXPECT_STREQ(c.out, text.data()) << c.in;
    }
    checkRemoveClassesZip(nullptr);  // nothing to clean, no fault
}

TEST(PathLists, ParsePathAndIndexOf) {
    char *entries[4] = {};
    // Parsing trims spaces, strips quotes and drops the empty entry between ";;", giving 3. Unlike
    // prepareClassPath, it keeps the trailing backslash of "C:\B\".
    ASSERT_EQ(3, parsePath("C:\\a; C:\\B\\ ;;\"C:\\c\"", entries, 4));
    EXPECT_STREQ("C:\\a", entries[0]);
    EXPECT_STREQ("C:\\B\\", entries[1]);
    EXPECT_STREQ("C:\\c", entries[2]);
    struct {
        const char *entry;
        int index;
    } lookups[] = {{"C:\\a", 0}, {"c:\\b", 1}, {"C:/C/", 2}, {"C:\\d", -1}, {"C:\\a\\x", -1}};
    // indexOf ignores case, treats "/" as "\" and ignores a trailing separator, so "C:/C/" finds
    // entry 2. A longer path such as "C:\a\x" is no match.
    for (const auto &l : lookups) EXPECT_EQ(l.index, indexOf(l.entry, entries, 3)) << l.entry;
    EXPECT_EQ(-1, indexOf("C:\\c", entries, 2)) << "only the first entries counted";
    // Each parsed entry is allocated for the caller and must be released with free.
    for (int i = 0; i < 3; ++i) std::free(entries[i]);

    char *two[2] = {};
    // The third entry "c" is not stored because the array holds only two.
    EXPECT_EQ(2, parsePath("a;b;c", two, 2)) << "no more than the array holds";
    std::free(two[0]);
    std::free(two[1]);
    EXPECT_EQ(0, parsePath(nullptr, two, 2));
    EXPECT_EQ(0, parsePath("a", two, 0));
}

TEST(JavaOnPath, FolderOfJavaExeAndItsExtensionFiles) {
    JavaEnv java;  // PATH of the test's own, no JRE registered
    // JavaEnv gives the test its own PATH and registry, so neither a java.exe nor a registered
    // runtime exists yet.
    EXPECT_EQ("(null)", take(getJavaExeDirFromPath()));
    EXPECT_EQ("(null)", take(getExtFiles()));

    TempDir dir;
    const std::string jdk = dir.file("jdk"), jre = dir.file("jre");
    putFile(jdk + "\\bin\\java.exe");
    putFile(jdk + "\\jre\\lib\\ext\\b.jar");
    putFile(jdk + "\\jre\\lib\\ext\\A.zip");
    putFile(jdk + "\\jre\\lib\\ext\\notes.txt");
    // notes.txt and old.jarold must be left out: only names ending exactly in .jar or .zip count
    // as extension files.
    putFile(jdk + "\\jre\\lib\\ext\\old.jarold");
    putFile(jdk + "\\lib\\ext\\other.jar");  // not the runtime's
    putFile(jre + "\\bin\\java.exe");
    putFile(jre + "\\lib\\ext\\c.jar");

    // The first PATH folder has no java.exe and the second is quoted, so the result is jdk\bin
    // with its quotes stripped. For a JDK the extension files come from jre\lib\ext, not lib\ext,
    // and A.zip is listed before b.jar.
    SetEnvironmentVariableA("PATH", (dir.file("none") + ";\"" + jdk + "\\bin\";" + jre + "\\bin").c_str());
    EXPECT_EQ(jdk + "\\bin", take(getJavaExeDirFromPath()));
    EXPECT_EQ(jdk + "\\jre\\lib\\ext\\A.zip;" + jdk + "\\jre\\lib\\ext\\b.jar", take(getExtFiles()));

    SetEnvironmentVariableA("PATH", (jre + "\\bin").c_str());
    EXPECT_EQ(jre + "\\bin", take(getJavaExeDirFromPath()));
    EXPECT_EQ(jre + "\\lib\\ext\\c.jar", take(getExtFiles()));

    // Without java.exe on PATH: the registered runtime.
    SetEnvironmentVariableA("PATH", dir.file("none").c_str());
    java.reg.setString(HKEY_LOCAL_MACHINE, kJreKey, "CurrentVersion", "1.4");
    // JavaHome ends in a backslash here, yet the expected file name has no doubled separator.
    java.reg.setString(HKEY_LOCAL_MACHINE, std::string(kJreKey) + "\\1.4", "JavaHome", jre + "\\");
    EXPECT_EQ("(null)", take(getJavaExeDirFromPath()));
    // With no java.exe on PATH, the folder is null but the extension files fall back to the
    // registered runtime.
    EXPECT_EQ(jre + "\\lib\\ext\\c.jar", take(getExtFiles()));
    // A java.exe outside a Java home (as a runtime copies it into the system
    // folder) has no extension folder of its own.
    putFile(dir.file("loose\\bin\\java.exe"));
    SetEnvironmentVariableA("PATH", dir.file("loose\\bin").c_str());
    EXPECT_EQ(dir.file("loose\\bin"), take(getJavaExeDirFromPath()));
    // The loose java.exe is found, but with no lib\ext beside it the extension files again come
    // from the registered runtime.
    EXPECT_EQ(jre + "\\lib\\ext\\c.jar", take(getExtFiles()));
}
