// The suite library's checks of the class path and of the user's VM
// parameters: their codes and reports.
#include <gtest/gtest.h>

#include <string>

#include "companion/jvenvkit.h"
#include "tests/launch/launchfixture.h"

using testsupport::makeDirs;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

struct Outcome {
    int code;
    std::string report;
};

// The report buffer holds size '#'s, or one '#' when size is zero or less; in that case no report
// is read back.
Outcome classpathEntries(const std::string &cp, int jdkIsZero, int size = 4096) {
    std::string report(size > 0 ? size : 1, '#');
    int code = checkClasspathEntries(cp.c_str(), jdkIsZero, &report[0], size);
    // Reading the report with c_str relies on the call writing a terminator within size.
    return {code, size > 0 ? report.c_str() : ""};
}

Outcome minusCp(const std::string &params, int jdkIsZero) {
    char report[4096];
    int code = checkMinusCP(params.c_str(), jdkIsZero, report, sizeof report);
    return {code, report};
}

// The buffer is seeded with "#", so an empty expected report proves the call wrote a terminator.
Outcome xboot(const std::string &params) {
    char report[4096] = "#";
    int code = checkXbootClasspath(params.c_str(), report, sizeof report);
    return {code, report};
}

}  // namespace

// With jdkIsZero set, a JDK 1.1 classes.zip is accepted; otherwise it gives -2. Missing entries
// give -1 and are listed with quotes removed, though relative ones are not listed. An entry that
// is both missing and a classes.zip gives -1, and both lines are written. An empty path gives 0.
TEST(CheckClasspathEntries, NamesMissingEntriesAndOldSystemArchives) {
    TempDir dir;
    const std::string d = dir.path();
    putFile(dir.file("old\\classes.zip"));
    const std::string missing = "Class path entries that do not exist: ";
    const std::string old = "Class path entries with the system classes of a JDK 1.1: ";
    struct {
        std::string cp;
        int jdkIsZero, code;
        std::string report;
    } cases[] = {
        {d + ";" + d + "\\old\\classes.zip", 1, 0, ""},
        {d + ";C:\\nope\\x.jar;relative\\dir;\"C:\\no where\"", 0, -1,
         missing + "C:\\nope\\x.jar;C:\\no where\n"},
        {d + "\\old\\classes.zip;" + d, 0, -2, old + d + "\\old\\classes.zip\n"},
        {"C:\\gone\\classes.zip", 0, -1, missing + "C:\\gone\\classes.zip\n" + old + "C:\\gone\\classes.zip\n"},
        {"", 0, 0, ""},
    };
    for (const auto &c : cases) {
        Outcome o = classpathEntries(c.cp, c.jdkIsZero);
        EXPECT_EQ(c.code, o.code) << c.cp;
        EXPECT_EQ(c.report, o.report) << c.cp;
    }
    // With 10 bytes, the report keeps its first 9 characters, "Class pat", plus a terminator.
    Outcome cut = classpathEntries("C:\\nope", 0, 10);
    EXPECT_EQ(-1, cut.code);
    EXPECT_EQ(missing.substr(0, 9), cut.report) << "cut to the buffer, terminated";
}

// Any -cp or -classpath gives -6. Each such option is reported with its value, the value's quotes
// and -J prefix removed, and several options are separated by "\r". Next come the variable's
// entries that no option covers, compared without regard to case. With jdkIsZero set and no
// classes.zip among them, a note that a JDK 1.1 needs it follows. Options that merely start with
// cp, such as -cpx, do not count.
TEST(CheckMinusCP, ClassPathAmongTheParameters) {
    ScopedEnv cp("classpath", "C:\\QW\\classes;C:\\lib\\a.jar");
    const std::string leftOut = "\rEntries of the recording class path that it leaves out: ";
    struct {
        const char *params;
        int jdkIsZero, code;
        std::string report;
    } cases[] = {
        {"-Xmx64m -Dcp=1 -cpx", 0, 0, ""},
        {"", 1, 0, ""},
        {"-cp C:\\app", 0, -6, "-cp C:\\app" + leftOut + "C:\\QW\\classes;C:\\lib\\a.jar"},
        {"-Xmx1m -classpath \"C:\\QW\\classes;c:\\lib\\A.jar;C:\\app\"", 0, -6,
         "-classpath C:\\QW\\classes;c:\\lib\\A.jar;C:\\app"},
        {"-J-cp -JC:\\QW\\classes", 0, -6, "-J-cp C:\\QW\\classes" + leftOut + "C:\\lib\\a.jar"},
        {"-cp C:\\QW\\classes -classpath C:\\lib\\a.jar", 0, -6, "-cp C:\\QW\\classes\r-classpath C:\\lib\\a.jar"},
        {"-cp C:\\QW\\classes;C:\\lib\\a.jar", 1, -6,
         "-cp C:\\QW\\classes;C:\\lib\\a.jar\rA JDK 1.1 also needs its classes.zip in this class path."},
        {"-classpath C:\\QW\\classes;C:\\lib\\a.jar;C:\\jdk\\lib\\classes.zip", 1, -6,
         "-classpath C:\\QW\\classes;C:\\lib\\a.jar;C:\\jdk\\lib\\classes.zip"},
        {"-cp", 0, -6, "-cp " + leftOut + "C:\\QW\\classes;C:\\lib\\a.jar"},
    };
    for (const auto &c : cases) {
        Outcome o = minusCp(c.params, c.jdkIsZero);
        EXPECT_EQ(c.code, o.code) << c.params;
        EXPECT_EQ(c.report, o.report) << c.params;
    }
}

// Codes in this table: -5 without any -Xbootclasspath, -1 for a malformed or empty one, -2 when an
// unquoted blank splits the value, -6 with the missing entries reported, -3 for a full replacement
// lacking rt.jar, and -4 for a prepend that names only other folders. Any option that holds the
// classes folder gives 0, and relative entries are not reported.
TEST_F(LaunchTest, CheckXbootClasspathCodes) {
    TempDir dir;
    const std::string rt = dir.file("jre\\lib\\rt.jar"), other = dir.file("other");
    putFile(rt);
    makeDirs(other);
    char shortBuf[1024];
    // The short name lets one case check that a short form with a trailing backslash still matches
    // the classes folder.
    DWORD n = GetShortPathNameA(classesDir().c_str(), shortBuf, sizeof shortBuf);
    ASSERT_TRUE(n > 0 && n < sizeof shortBuf);
    // The suite's folder has blanks in its name: options name it in quotes.
    const std::string classes = "\"" + classesDir() + "\"", shortClasses(shortBuf, n);
    ASSERT_NE(classesDir(), shortClasses);
    struct {
        std::string params;
        int code;
        std::string report;
    } cases[] = {
        {"", -5, ""},
        {"-Xmx64m", -5, ""},
        {"-Xbootclasspath", -1, ""},
        {"-Xbootclasspath/p", -1, ""},
        {"-Xbootclasspath=C:\\x", -1, ""},
        {"-Xbootclasspath/p:", -1, ""},
        {"-Xbootclasspath/p:" + classes + " -Xbootclasspath/q:C:\\x", -1, ""},
        {"-Xbootclasspath/a:C:\\Program Files\\x.jar -Xmx1m", -2, ""},
        {"-Xbootclasspath/a:\"" + classesDir() + ";C:\\Program Files\\x.jar\" -Xmx1m", -6, "C:\\Program Files\\x.jar"},
        {"-Xbootclasspath/p:\"C:\\gone;" + classesDir() + ";D:\\gone.jar\"", -6, "C:\\gone;D:\\gone.jar"},
        {"-Xbootclasspath:" + classes, -3, ""},
        {"-Xbootclasspath:\"" + rt + ";" + classesDir() + "\"", 0, ""},
        {"-Xbootclasspath/p:" + other, -4, ""},
        {"-Xbootclasspath/p:" + other + " -Xbootclasspath/a:" + classes, 0, ""},
        {"-Xbootclasspath/p:" + classes, 0, ""},
        {"-Xbootclasspath/p:" + classesDir(), -2, ""},  // the blank splits it
        {"-J-Xbootclasspath/p:" + shortClasses + "\\", 0, ""},
        {"-Xbootclasspath/p:\"relative\\dir;" + classesDir() + "\"", 0, ""},
    };
    for (const auto &c : cases) {
        Outcome o = xboot(c.params);
        EXPECT_EQ(c.code, o.code) << c.params;
        EXPECT_EQ(c.report, o.report) << c.params;
    }
}
