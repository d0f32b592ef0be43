// RunDosEmulator, and the sed.exe of the suite's bin folder that runs
// through it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "companion/jvenvkit.h"
#include "tests/support/testsupport.h"

namespace {

// Wraps a path in double quotes, so a path with spaces stays one argument of the command line.
std::string inQuotes(const std::string &path) { return "\"" + path + "\""; }

}  // namespace

TEST(RunDosEmulator, RunsTheCommandToItsEndWithItsOutputInTheFile) {
    testsupport::TempDir dir;
    std::string out = dir.file("out.txt");
    struct Case {
        std::string command;
        int result;  // 0 or any negative value (-1)
        std::string output;
    };
    // Each case runs in the temp folder. "cmd /c cd" prints that folder, so the third argument is
    // the working directory. Echo keeps the space before the 1>&2, and its stderr text lands in
    // the same file. A nonzero exit, a missing program and an empty command are all failures.
    const Case cases[] = {
        {"cmd /c echo hello", 0, "hello\r\n"},
        {"cmd /c echo to stderr 1>&2", 0, "to stderr \r\n"},
        {"cmd /c cd", 0, dir.path() + "\r\n"},
        {"cmd /c exit 3", -1, ""},
        {inQuotes(dir.file("missing.exe")), -1, ""},
        {"", -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // Removed before each run, so a file left by an earlier case cannot pass for this case's
        // output.
        DeleteFileA(out.c_str());
        int result = RunDosEmulator(out.c_str(), c.command.c_str(), dir.path().c_str());
        if (c.result == 0) {
            EXPECT_EQ(0, result);
            EXPECT_EQ(c.output, testsupport::readFile(out));
        } else {
            // For a failure only the sign counts, and the output file is not inspected.
            EXPECT_LT(result, 0);
        }
    }
    // An output file in a folder that does not exist fails the run, here with a null working
    // directory.
    EXPECT_LT(RunDosEmulator(dir.file("no\\such\\folder\\out.txt").c_str(), "cmd /c echo x", nullptr), 0);
}

// Runs the sed.exe beside the tests on a two-line input file whose folder and name both hold
// spaces.
class SedExe : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must exist before SetUp writes input_ into it.
        testsupport::makeDirs(dir_.file("with space"));
        ASSERT_TRUE(testsupport::writeFile(input_, "alpha\r\nbeta\r\n"));
    }
    std::string sed() const { return inQuotes(testsupport::exeDir() + "\\sed.exe"); }
    // The exit status of sed.exe run directly, its output in out.txt.
    DWORD exitStatus(const std::string &args) {
        // The handle is made inheritable, and CreateProcessA below inherits handles, so sed writes
        // its stdout and stderr straight into out.txt.
        SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
        HANDLE out = CreateFileA(dir_.file("out.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0,
                                 nullptr);
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = out;
        si.hStdError = out;
        std::string line = sed() + " " + args;
        PROCESS_INFORMATION pi = {};
        // Stays 999 if CreateProcessA fails, a value that none of the tested exit statuses uses.
        DWORD code = 999;
        if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
            WaitForSingleObject(pi.hProcess, INFINITE);
            GetExitCodeProcess(pi.hProcess, &code);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        // Closed only after sed has ended, so out.txt is complete when the caller reads it.
        CloseHandle(out);
        return code;
    }

    testsupport::TempDir dir_;
    // Declared after dir_, and members are initialized in declaration order, so dir_ exists when
    // this path is built.
    std::string input_ = dir_.file("with space\\in put.txt");
};

TEST_F(SedExe, TakesWindowsPathsAndGivesSedsOutput) {
    std::string script = dir_.file("with space\\my script.sed");
    ASSERT_TRUE(testsupport::writeFile(script, "s/alpha/gamma/\n"));
    struct Case {
        std::string args;
        std::string output;
    };
    const Case cases[] = {
        {"-f " + inQuotes(script) + " " + inQuotes(input_), "gamma\r\nbeta\r\n"},
        // Quotes and backslashes of an expression reach sed unchanged.
        {"-e \"s/\\(b\\)eta/[\\1 \\\"q\\\"]/\" " + inQuotes(input_), "alpha\r\n[b \"q\"]\r\n"},
        {"-n $= " + inQuotes(input_), "2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        std::string out = dir_.file("out.txt");
        // Through RunDosEmulator, a zero exit of sed gives 0. The output holds sed's lines with
        // the input's CR kept inside them, while -n $= ends its count with a bare LF.
        ASSERT_EQ(0, RunDosEmulator(out.c_str(), (sed() + " " + c.args).c_str(), dir_.path().c_str()));
        EXPECT_EQ(c.output, testsupport::readFile(out));
    }
}

TEST_F(SedExe, ReturnsSedsExitStatus) {
    EXPECT_EQ(0u, exitStatus("-n p " + inQuotes(input_)));
    EXPECT_EQ(5u, exitStatus("-e q5 " + inQuotes(input_)));
    EXPECT_EQ(4u, exitStatus("-f " + inQuotes(dir_.file("missing.sed")) + " " + inQuotes(input_)));
    EXPECT_EQ(1u, exitStatus("-e s/unterminated " + inQuotes(input_)));
    std::string out = dir_.file("out.txt");
    // The same q5 run that exits with 5 above gives a negative result here, because RunDosEmulator
    // hands back only success or failure, not sed's status.
    EXPECT_LT(RunDosEmulator(out.c_str(), (sed() + " -e q5 " + inQuotes(input_)).c_str(), nullptr), 0);
}
