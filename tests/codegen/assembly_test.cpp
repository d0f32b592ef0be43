// Actions.java from section files: header, imports, the three methods with
// their parts, variables and callbacks, pinned whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "plugin/exports.h"
#include "sink/handler.h"
#include "tests/codegen/script_fixture.h"

namespace {

const char kImports[] = "import qwapi.qw;\nimport java.util.ArrayList;\n";
const char kVars[] = "int count = 0;\n";

std::string begin(const char *section) { return std::string("::RECORDER::BEGIN::SECTION::") + section + "\n"; }
std::string end(const char *section) { return std::string("::RECORDER::END::SECTION::") + section + "\n"; }
std::string msg(const std::string &text) { return "qw.message(\"" + text + "\");\n"; }
std::string at8(const std::string &line) { return "        " + line; }

// What splitMethod writes into code.jc.
std::string split(const std::string &base, int n) {
    std::string ended = n == 1 ? base : base + std::to_string(n - 1);
    std::string next = base + std::to_string(n);
    return "return " + next + "();\n}//end of " + ended + "\n\n\n// Public function : " + next +
           " \npublic int " + next + "() throws Throwable {\n";
}
// ... and how the script shows it.
std::string splitInScript(const std::string &base, int n) {
    std::string ended = n == 1 ? base : base + std::to_string(n - 1);
    std::string next = base + std::to_string(n);
    return at8("return " + next + "();\n") + "    }//end of " + ended + "\n" + at8("\n") + at8("\n") +
           "    // Public function : " + next + " \n    public int " + next + "() throws Throwable {\n";
}

struct AssemblyCase {
    const char *name;
    std::string code;
    std::string callbacks;
    std::string methods;          // expected, between the class line and the variables
    std::string callbackSection;  // expected, after the variables
    bool compiles;                // valid Java: left for the javac check
};

std::vector<AssemblyCase> assemblyCases() {
    const std::string x2046(2046, 'x');
    const std::string y5000(5000, 'y');
    return {
        {"empty", "", "", emptyMethod("init") + emptyMethod("action") + emptyMethod("end"), "", true},
        {"three-sections",
         begin("vuser_init") + msg("i") + end("vuser_init") + begin("Actions") + msg("a") + end("Actions") +
             begin("vuser_end") + msg("e") + end("vuser_end"),
         "",
         openMethod("init") + at8(msg("i")) + closeMethod("init") + openMethod("action") + at8(msg("a")) +
             closeMethod("action") + openMethod("end") + at8(msg("e")) + closeMethod("end"),
         "", true},
        {"code-outside-sections-is-dropped",
         "qw.think_time( 5 );\n" + begin("Actions") + msg("a") + end("Actions") + msg("between") +
             begin("vuser_end") + msg("e") + end("vuser_end") + msg("after"),
         "",
         emptyMethod("init") + openMethod("action") + at8(msg("a")) + closeMethod("action") + openMethod("end") +
             at8(msg("e")) + closeMethod("end"),
         "", true},
        {"missing-end-marker",
         begin("vuser_init") + msg("i") + end("vuser_init") + begin("Actions") + msg("a"), "",
         openMethod("init") + at8(msg("i")) + closeMethod("init") + openMethod("action") + at8(msg("a")) +
             closeMethod("action") + emptyMethod("end"),
         "", true},
        {"split-twice",
         begin("Actions") + msg("a") + split("action", 1) + msg("b") + split("action", 2) + msg("c") +
             end("Actions"),
         "",
         emptyMethod("init") + openMethod("action") + at8(msg("a")) + splitInScript("action", 1) + at8(msg("b")) +
             splitInScript("action", 2) + at8(msg("c")) + closeMethod("action2") + emptyMethod("end"),
         "", true},
        {"second-begin-of-the-open-section-merges",
         begin("Actions") + msg("a") + begin("Actions") + msg("b") + end("Actions"), "",
         emptyMethod("init") + openMethod("action") + at8(msg("a")) + at8(msg("b")) + closeMethod("action") +
             emptyMethod("end"),
         "", true},
        // The code of a section whose method is closed gets a method of its
        // own instead of landing between two methods.
        {"begin-of-a-closed-section",
         begin("Actions") + msg("a") + begin("vuser_init") + msg("late") + end("vuser_init") + begin("Actions") +
             msg("again"),
         "",
         emptyMethod("init") + openMethod("action") + at8(msg("a")) + closeMethod("action") +
             openMethod("init_resumed1") + at8(msg("late")) + closeMethod("init_resumed1") +
             openMethod("action_resumed1") + at8(msg("again")) + closeMethod("action_resumed1") +
             emptyMethod("end"),
         "", true},
        // An end marker with no method open ends nothing.
        {"end-without-open-method",
         end("vuser_end") + begin("Actions") + msg("a") + end("Actions") + end("Actions"), "",
         emptyMethod("init") + openMethod("action") + at8(msg("a")) + closeMethod("action") + emptyMethod("end"), "",
         true},
        {"end-marker-of-another-section-closes-the-open-one",
         begin("Actions") + msg("a") + end("vuser_init") + begin("vuser_end") + msg("e"), "",
         emptyMethod("init") + openMethod("action") + at8(msg("a")) + closeMethod("action") + openMethod("end") +
             at8(msg("e")) + closeMethod("end"),
         "", true},
        {"message-tag",
         begin("Actions") + "QW-MSG-TAG:order placed\n" + "QW-MSG-TAG:\n" + end("Actions"), "",
         emptyMethod("init") + openMethod("action") + at8(msg("order placed")) + at8(msg("")) +
             closeMethod("action") + emptyMethod("end"),
         "", true},
        // 5000 characters come in three pieces; 2046 and its line end in two.
        {"over-long-lines",
         begin("Actions") + msg(y5000) + "QW-MSG-TAG:" + y5000 + "\n" + "int " + x2046 + " = 1;\n" + "x" + x2046 +
             "\n" + "QW-MSG-TAG:" + x2046 + "\n" + end("Actions"),
         "",
         emptyMethod("init") + openMethod("action") + at8(msg(y5000)) + at8(msg(y5000)) +
             at8("int " + x2046 + " = 1;\n") + at8("x" + x2046 + "\n") + at8(msg(x2046)) + closeMethod("action") +
             emptyMethod("end"),
         "", false},
        {"last-line-without-line-end", begin("Actions") + "QW-MSG-TAG:" + y5000, "",
         emptyMethod("init") + openMethod("action") + at8(msg(y5000)) + closeMethod("action") + emptyMethod("end"),
         "", true},
        {"callback-indentation", "",
         "class Listener implements Runnable {\npublic void run() {\nif (count > 0) {\n" + msg("positive") +
             "} else {\n" + msg("none") + "}\n}\n}\nclass Empty\n{\n}\n",
         emptyMethod("init") + emptyMethod("action") + emptyMethod("end"),
         callbackHeading() + "class Listener implements Runnable {\n    public void run() {\n" +
             "        if (count > 0) {\n            " + msg("positive") + "        } else {\n            " +
             msg("none") + "        }\n    }\n}\nclass Empty\n{\n}\n",
         true},
        {"callback-brace-at-level-zero-and-over-long-line", "",
         "}\nclass B {\n" + std::string(3000, 'c') + "\nint b;\n}\n",
         emptyMethod("init") + emptyMethod("action") + emptyMethod("end"),
         callbackHeading() + "}\nclass B {\n    " + std::string(3000, 'c') + "\nint b;\n}\n", false},
    };
}

class AssemblyTest : public ScriptTest {};

}  // namespace

TEST_F(AssemblyTest, SectionFilesBecomeTheWholeScript) {
    for (const AssemblyCase &c : assemblyCases()) {
        SCOPED_TRACE(c.name);
        writeSection("imports.jc", kImports);
        writeSection("code.jc", c.code);
        writeSection("vars.jc", kVars);
        writeSection("callbacks.jc", c.callbacks);
        ASSERT_EQ(0, Inspector_CodeGen());
        EXPECT_EQ(scriptHeader() + kImports + "\npublic class Actions\n{\n\n" + c.methods + "    // Variable section\n" +
                      kVars + c.callbackSection + "\n}\n\n\n",
                  script());
        if (c.compiles) keepForJavac(c.name, file("Actions.java"));
    }
}

TEST_F(AssemblyTest, MissingSectionFilesCountAsEmptyAndLinesEndInCrLf) {
    ASSERT_EQ(0, Inspector_CodeGen());
    std::string raw = testsupport::readFile(file("Actions.java"));
    EXPECT_EQ(scriptHeader() + "\npublic class Actions\n{\n\n" + emptyMethod("init") + emptyMethod("action") +
                  emptyMethod("end") + "    // Variable section\n\n}\n\n\n",
              script());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\n') {
            ASSERT_TRUE(i > 0 && raw[i - 1] == '\r') << "bare line feed at " << i;
        }
    }
}

TEST_F(AssemblyTest, HeaderNamesTheHooksBuildAndTheAuthor) {
    HandlerState &h = handlerState();
    h.hasBuildInfo = true;
    h.buildInfo = "Hooks 2.1 (build 77)";
    ASSERT_EQ(0, Inspector_CodeGen());
    EXPECT_EQ(0u, script().find(scriptHeader("Hooks 2.1 (build 77)")));
    std::string raw = lf(testsupport::readFile(file("Actions.java")));
    EXPECT_EQ(std::string::npos, raw.find("Script Author     : \n")) << "the author has a name";
}

TEST_F(AssemblyTest, NothingIsAssembledWithoutTheLogServerLibraryOrOutputDirectory) {
    writeSection("code.jc", begin("Actions") + msg("a"));
    pluginState().logServerAvailable = false;
    EXPECT_EQ(0, Inspector_CodeGen());
    EXPECT_FALSE(testsupport::fileExists(file("Actions.java")));

    pluginState().logServerAvailable = true;
    pluginState().outputDir.reset();
    EXPECT_EQ(0, Inspector_CodeGen());
    EXPECT_FALSE(testsupport::fileExists(file("Actions.java")));
}
