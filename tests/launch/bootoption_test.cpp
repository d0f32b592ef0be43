// The boot-class-path option of JDK 1.2 to 1.6, one row per combination of
// its inputs (LoadParentFirst, Java_Prepend_Classpath, local vendor
// classes, SetJavaOptions), for the applet viewer's prefix and without it.
#include <gtest/gtest.h>

#include "launch/bootoption.h"

// In the table, P replaces the support folders with %CLASSPATH% and the extension files. L appends
// S\boot, and V puts S\srv first only while P is off. J drops the quotes and pads with three
// blanks, so the option keeps the length of the quoted form. For example, L1 P0 V1 J0 with "-J"
// gives -J-Xbootclasspath/p:"C:\QW\classes\srv;C:\QW\classes;C:\QW\classes\boot" followed by one
// blank.
TEST(BootClassPathOption, EveryFormOfTheTable) {
    const std::string S = "C:\\QW\\classes", X = "C:\\jre\\lib\\ext\\a.jar;C:\\jre\\lib\\ext\\b.jar";
    // L, P, V and J set loadParentFirst, prependClasspath, localVendorClasses and javaOptions.
    struct {
        bool L, P, V, J;
        const char *prefix;
        std::string option;
    } rows[] = {
        {1, 0, 0, 0, "-J", "-J-Xbootclasspath/p:\"" + S + ";" + S + "\\boot\" "},
        {1, 0, 0, 0, "", "-Xbootclasspath/p:\"" + S + ";" + S + "\\boot\" "},
        {1, 0, 0, 1, "", "-Xbootclasspath/p:\"" + S + ";" + S + "\\boot\" "},
        {1, 0, 1, 0, "-J", "-J-Xbootclasspath/p:\"" + S + "\\srv;" + S + ";" + S + "\\boot\" "},
        {1, 0, 1, 0, "", "-Xbootclasspath/p:\"" + S + "\\srv;" + S + ";" + S + "\\boot\" "},
        {1, 0, 1, 1, "", "-Xbootclasspath/p:" + S + "\\srv;" + S + ";" + S + "\\boot   "},
        {1, 1, 0, 0, "-J", "-J-Xbootclasspath/p:\"%CLASSPATH%;" + X + ";" + S + "\\boot\" "},
        {1, 1, 1, 0, "", "-Xbootclasspath/p:\"%CLASSPATH%;" + X + ";" + S + "\\boot\" "},
        {1, 1, 0, 1, "", "-Xbootclasspath/p:%CLASSPATH%;" + X + ";" + S + "\\boot   "},
        {1, 1, 1, 1, "", "-Xbootclasspath/p:%CLASSPATH%;" + X + ";" + S + "\\boot   "},
        {0, 0, 0, 0, "-J", "-J-Xbootclasspath/p:\"" + S + "\" "},
        {0, 0, 0, 1, "", "-Xbootclasspath/p:\"" + S + "\" "},
        {0, 0, 1, 0, "-J", "-J-Xbootclasspath/p:\"" + S + "\\srv;" + S + "\" "},
        {0, 0, 1, 0, "", "-Xbootclasspath/p:\"" + S + "\\srv;" + S + "\" "},
        {0, 0, 1, 1, "", "-Xbootclasspath/p:" + S + "\\srv;" + S + "   "},
        {0, 1, 0, 0, "-J", "-J-Xbootclasspath/p:\"%CLASSPATH%;" + X + "\" "},
        {0, 1, 1, 0, "", "-Xbootclasspath/p:\"%CLASSPATH%;" + X + "\" "},
        {0, 1, 0, 1, "", "-Xbootclasspath/p:%CLASSPATH%;" + X + "   "},
        {0, 1, 1, 1, "", "-Xbootclasspath/p:%CLASSPATH%;" + X + "   "},
    };
    // Every row uses the same support folder S and extension list X; only the flags and the prefix
    // vary.
    for (const auto &r : rows) {
        BootOptionChoice c;
        c.loadParentFirst = r.L;
        c.prependClasspath = r.P;
        c.localVendorClasses = r.V;
        c.javaOptions = r.J;
        c.prefix = r.prefix;
        c.supportDir = S;
        c.extFiles = X;
        EXPECT_EQ(r.option, bootClassPathOption(c)) << "L" << r.L << " P" << r.P << " V" << r.V << " J" << r.J
                                                    << " prefix '" << r.prefix << "'";
    }
}
