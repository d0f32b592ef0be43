// The parameter texts of the Java Plug-ins: mergeRuntimeParams and
// removeAgentTokens.
#include <gtest/gtest.h>

#include "javaplugin/pluginstate.h"
#include "javaplugin/runtimeparams.h"
#include "tests/support/testsupport.h"

namespace {

class ParamsTest : public ::testing::Test {
protected:
    // The state is reset in both SetUp and TearDown, so a generation or saved text set by one test
    // reaches no other.
    void SetUp() override { javaPluginState() = JavaPluginState(); }
    void TearDown() override { javaPluginState() = JavaPluginState(); }
    // Writes mivett.ini with Java_Classic. In the cases below, -classic goes in front only for
    // PluginGen13Plus with a setting of 1.
    void classic(const char *value) {
        testsupport::writeFile(suite_.root() + "\\config\\mivett.ini",
                               std::string("[JavaVM:Options]\r\nJava_Classic=") + value + "\r\n");
    }
    testsupport::TempSuite suite_;
};

const char kOption[] = "-Xbootclasspath/p:E:\\PROGRA~1\\SUITE\\classes";

}  // namespace

// The expected outputs show the text is rebuilt rather than cut. Every -Xrunjvmtap token, with or
// without ":opt", is dropped, and the spacing follows the rebuild: "a b c" becomes "a  b c" and ""
// becomes " ".
TEST(RemoveAgentTokens, DropsEveryAgentToken) {
    struct {
        const char *in, *out;
    } cases[] = {
        {"a b c", "a  b c"},
        {"-Xrunjvmtap b", " b"},
        {"-Xrunjvmtap b c", " b c"},
        {"  a -Xrunjvmtap", "a "},
        {"-Xrunjvmtap", " "},
        {"a -Xrunjvmtap:opt c -Xrunjvmtap", "a  c"},
        {"a  b ", "a  b"},
        {"", " "},
    };
    for (const auto &c : cases) EXPECT_EQ(c.out, removeAgentTokens(c.in)) << c.in;
}

TEST_F(ParamsTest, MergeRuntimeParams) {
    const std::string opt = kOption;
    struct {
        int generation;
        const char *classicSetting;
        const char *user;
        std::string previous, result;
        const char *previousAfter;
    } cases[] = {
        // A user option and a previous value: both kept, ours added.
        {PluginGen12, "1", "-Dtrace=1", "-Xmx96m", "-Xmx96m -Dtrace=1 " + opt + " -Xrunjvmtap", "-Xmx96m"},
        {PluginGen13Plus, "0", " ", "", "  " + opt + " -Xrunjvmtap", ""},
        {PluginGen13Plus, "0", "-Xrunjvmtap:x", "", "-Xrunjvmtap:x " + opt, ""},
        // An interrupted recording's value: cleaned, the option not doubled.
        {PluginGen13Plus, "0", " ", "-Xmx1m -Xrunjvmtap " + std::string(kOption),
         "-Xmx1m  " + opt + "    -Xrunjvmtap", "-Xmx1m  -Xbootclasspath/p:E:\\PROGRA~1\\SUITE\\classes"},
        {PluginGen13Plus, "0", " ", "-Xrunjvmtap", "    " + opt + " -Xrunjvmtap", " "},
        {PluginGen13Plus, "1", "-Dx=1", "", "-classic -Dx=1 " + opt + " -Xrunjvmtap", ""},
        {PluginGen13Plus, "1", "-classic", "", "-classic " + opt + " -Xrunjvmtap", ""},
        {PluginGen13Plus, "1", " ", "-classic", "-classic   " + opt + " -Xrunjvmtap", "-classic"},
        {PluginGen12, "1", " ", "", "  " + opt + " -Xrunjvmtap", ""},
    };
    // Rows with PluginGen12 and Java_Classic=1 get no -classic. A user "-classic" is not doubled.
    // An earlier value holding the agent has the agent removed while the option stays.
    for (const auto &c : cases) {
        javaPluginState().generation = c.generation;
        classic(c.classicSetting);
        std::string previous = c.previous;
        // The fourth argument false means not recording. previous is passed by reference and comes
        // back cleaned, while savedRuntimeParams stays unset.
        EXPECT_EQ(c.result, mergeRuntimeParams(c.user, previous, opt, false)) << c.user << " | " << c.previous;
        EXPECT_EQ(c.previousAfter, previous) << c.user << " | " << c.previous;
        EXPECT_FALSE(javaPluginState().savedRuntimeParams.set) << "not recorded";
    }
}

TEST_F(ParamsTest, RecordKeepsThePreviousTextCleaned) {
    javaPluginState().generation = PluginGen12;
    struct {
        const char *previous;
        bool set;
        const char *saved;
    } cases[] = {{"-Xmx96m", true, "-Xmx96m"}, {"-Xrunjvmtap -Xmx1m", true, " -Xmx1m"}, {"-Xrunjvmtap", true, " "}, {"", false, ""}};
    // Each case first sets "stale". After recording, an empty previous value leaves set false with
    // empty text, and any other value stores its cleaned text.
    for (const auto &c : cases) {
        javaPluginState().savedRuntimeParams.assign("stale");
        std::string previous = c.previous;
        mergeRuntimeParams(" ", previous, kOption, true);
        EXPECT_EQ(c.set, javaPluginState().savedRuntimeParams.set) << c.previous;
        EXPECT_EQ(c.saved, javaPluginState().savedRuntimeParams.text) << c.previous;
    }
}
