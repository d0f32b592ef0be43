// checkAppletParams of jvenvkit: every applet VM parameter needs "-J".
#include <gtest/gtest.h>

#include "companion/jvenvkit.h"

namespace {

TEST(CheckAppletParams, MinusSevenForAParameterWithoutPrefix) {
    struct Case {
        const char *params;
        int expected;
    };
    const Case cases[] = {
        {nullptr, 0},
        {"", 0},
        {"  \t ", 0},
        {"-J-Xmx64m", 0},
        {"  -J-Xmx64m   -J-Dtrace=1  ", 0},
        {"-J-Dtitle=\"a b -c\"", 0},           // blanks inside quotes belong to the parameter
        {"-Xmx64m", -7},
        {"-J-Xmx64m -Dtrace=1", -7},
        {"-J-Xmx64m\t-Dtrace=1", -7},
        {"-j-Xmx64m", -7},                    // the prefix is case-sensitive
        {"J-Xmx64m", -7},
        {"-J-Dtitle=\"a b\" extra", -7},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, checkAppletParams(c.params)) << (c.params ? c.params : "(null)");
    }
}

}  // namespace
