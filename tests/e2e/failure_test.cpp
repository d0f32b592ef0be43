// The start's refusals and failed launches, the stop without a start, and
// a second hook-library start without a stop: what each leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "companion/autctl32.h"
#include "hooks/client/logclient.h"
#include "launch/rootsource.h"
#include "tests/e2e/e2e_fixture.h"

namespace {

class StartFailure : public E2eTest {
protected:
    // Replaces the empty Java_VM_Params that the constructor wrote with the hooks' options, so a
    // start that got past its checks could launch a hooked VM.
    void SetUp() override { writeHostSettings(hookVmParams()); }

    // The log server that option 14 started no longer listens.
    void expectLogServerGone(const std::string &address) {
        // An empty address means the port was not found in the log; asserting first keeps connect
        // from being tried with nothing.
        ASSERT_FALSE(address.empty());
        hookclient::LogClient client;
        EXPECT_FALSE(client.connect(address)) << address;
    }

    std::string logText() { return testsupport::readFile(outFile("rec.asc")); }

    // Nothing of the recording's preparation is left for the hooks, and no
    // process was started.
    void expectNothingLaunched() {
        // A start that reached the launch would leave jrecord.ini and jrecord.key in the classes
        // folder and lines in the probe and shim reports.
        EXPECT_FALSE(testsupport::fileExists(jrecordIni()));
        EXPECT_FALSE(testsupport::fileExists(jrecordKey()));
        EXPECT_TRUE(fileLines(reports_.file("probes.txt")).empty());
        EXPECT_TRUE(fileLines(reports_.file("shims.txt")).empty());
    }
};

TEST_F(StartFailure, BeforeInitializeStartAndStopRefuseAndChangeNothing) {
    // prepare() never ran, and the shutdown makes sure the plug-in is not initialized, so both
    // calls must refuse with -1.
    Inspector_Shutdown();
    EXPECT_EQ(-1, Inspector_StartRecord());
    EXPECT_EQ(-1, Inspector_StopRecord());
    EXPECT_FALSE(testsupport::fileExists(outFile("empty.jc")));
    // buildValue reads the process environment, so an empty "classpath" shows the start set no
    // class path variable.
    EXPECT_EQ("", buildValue("classpath"));
    expectNothingLaunched();
}

TEST_F(StartFailure, RefusedJdkShowsItsBoxAndLaunchesNothing) {
    writeJprops(false);
    // Direct launch (UseDllHook=0) with JDK 1.1.6 registered reaches the JDK check, which refuses
    // with exactly one box.
    registerJdk("1.1.6");
    prepare(1, "demo.bank.BankClient", "");
    EXPECT_EQ(-1, Inspector_StartRecord());
    auto boxes = boxes_.boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Unable to record application", boxes[0].caption);
    EXPECT_EQ(0u, boxes[0].text.find("Mivett identified JDK 1.1.6, and is unable to record your application."));
    EXPECT_EQ("", buildValue("classpath")) << "the class path is prepared after the check";
    expectNothingLaunched();
    // The stop still succeeds after a refused start.
    EXPECT_EQ(0, Inspector_StopRecord());
}

TEST_F(StartFailure, NoSupportClassesOnTheClassPath) {
    // With protocol.hooks gone from the classes folder the class path check fails before anything
    // is written.
    DeleteFileA((classesDir() + "\\protocol.hooks").c_str());
    prepare(1, "demo.bank.BankClient", "");
    EXPECT_EQ(-1, Inspector_StartRecord());
    auto boxes = boxes_.boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Error", boxes[0].caption);
    EXPECT_EQ("The classpath is empty or doesn't contain brannel classes.\nSet the classpath and restart Mivett.",
              boxes[0].text);
    EXPECT_EQ("", buildValue("classpath"));
    expectNothingLaunched();
    EXPECT_EQ(0, Inspector_StopRecord());
}

// A root source that returns null makes the start find no root directory.
char *noRoot() { return nullptr; }

TEST_F(StartFailure, NoRootDirectoryLaunchesNothingButTheListenerStarts) {
    struct Case {
        int type;
        int result;
    } cases[] = {{4, -1}, {5, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        std::string probe = copyProbe(reports_.path(), "app.exe");
        prepare(c.type, probe, "");
        setRootDirSource(&noRoot);
        int result = Inspector_StartRecord();
        // The default source is put back right after the start, so the stop and the next round are
        // unaffected.
        setRootDirSource(nullptr);
        EXPECT_EQ(c.result, result);
        EXPECT_NE(std::string::npos, logText().find("Error : cannot get QW root"));
        expectNothingLaunched();
        EXPECT_EQ(0, Inspector_StopRecord());
    }
}

TEST_F(StartFailure, PropertiesFileThatCannotBeWritten) {
    // A folder where jrecord.ini would be.
    ASSERT_TRUE(CreateDirectoryA(jrecordIni().c_str(), nullptr));
    std::string probe = copyProbe(reports_.path(), "app.exe");
    prepare(4, probe, "");
    EXPECT_EQ(-1, Inspector_StartRecord());
    auto boxes = boxes_.boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("WritePrivateProfileString:", boxes[0].caption);
    EXPECT_EQ(0u, boxes[0].text.find("Failed to write Java properties file (")) << boxes[0].text;
    EXPECT_TRUE(fileLines(reports_.file("probes.txt")).empty());
    EXPECT_EQ(0, Inspector_StopRecord());
    RemoveDirectoryA(jrecordIni().c_str());
}

TEST_F(StartFailure, FailedLaunchReportsAndUndoesOnBothRoads) {
    // A Java Plug-in 1.3 registered, with parameters of the user's own:
    // the direct launch's preparation rewrites them, the failure puts them
    // back.
    reg_.setString(HKEY_LOCAL_MACHINE,
                   "SOFTWARE\\Classes\\CLSID\\{8AD9C840-044E-11D1-B3E9-00805F499D93}\\InprocServer32", "",
                   "C:\\Program Files\\JavaSoft\\JRE\\1.3\\bin\\NPJPI130.dll");
    reg_.setString(HKEY_CURRENT_USER, "Software\\JavaSoft\\Java Plug-in", "Java Runtime Parameters", "-Xmx96m");
    for (bool hookLibrary : {false, true}) {
        SCOPED_TRACE(hookLibrary ? "hook-library mode" : "direct launch");
        boxes_.clear();
        writeJprops(hookLibrary);
        // Read again in each round, so the second round also checks that the first round's failure
        // put the value back.
        const std::string paramsBefore = runtimeParams();
        ASSERT_EQ("-Xmx96m", paramsBefore);
        prepare(4, "C:\\no\\such\\program.exe", "", "page.html");
        EXPECT_EQ(-1, Inspector_StartRecord());
        auto boxes = boxes_.boxes();
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(hookLibrary ? "LaunchAUT" : "LaunchProcess", boxes[0].caption);
        // The command line is quoted and followed by "page.html", the URL passed as its parameter,
        // with CR separators between the message's parts.
        EXPECT_EQ(0u, boxes[0].text.find("Failed to launch application: \r   \"C:\\no\\such\\program.exe\" page.html\r"
                                         "Please check/correct your PATH environment variable."))
            << boxes[0].text;
        EXPECT_FALSE(testsupport::fileExists(jrecordIni()));
        EXPECT_FALSE(testsupport::fileExists(jrecordKey())) << "the failed launch left the recording's secret";
        EXPECT_EQ(paramsBefore, runtimeParams());
        // The log server is gone before the stop: the port of this
        // recording's log (its APPLICATION INFO) no longer answers.
        std::string log = logText();
        size_t at = log.find("Log Server Port     : ");
        ASSERT_NE(std::string::npos, at) << log;
        // The label "Log Server Port     : " is 22 characters long, so the address starts right
        // after it and runs to the next space; when no space follows, the rest of the log is
        // taken.
        std::string server = log.substr(at + 22, log.find(' ', at + 22) - at - 22);
        expectLogServerGone(server);
        EXPECT_EQ(0, Inspector_StopRecord());
        EXPECT_EQ("", buildValue("classpath"));
    }
}

TEST_F(StartFailure, JavaPluginPreparedForAnExecutableIsPutBackByTheStop) {
    reg_.setString(HKEY_LOCAL_MACHINE,
                   "SOFTWARE\\Classes\\CLSID\\{8AD9C840-044E-11D1-B3E9-00805F499D93}\\InprocServer32", "",
                   "C:\\Program Files\\JavaSoft\\JRE\\1.3\\bin\\NPJPI130.dll");
    reg_.setString(HKEY_CURRENT_USER, "Software\\JavaSoft\\Java Plug-in", "Java Runtime Parameters", "-Xmx96m");
    writeJprops(false);
    std::string probe = copyProbe(reports_.path(), "app.exe");
    prepare(4, probe, "", "300");
    ASSERT_EQ(0, Inspector_StartRecord());
    const std::string during = runtimeParams();
    // During the recording the user's -Xmx96m stays at the front followed by a space, with
    // -Xrunjvmtap added; the stop brings back the exact original value.
    EXPECT_EQ(0u, during.find("-Xmx96m ")) << during;
    EXPECT_NE(std::string::npos, during.find("-Xrunjvmtap")) << during;
    EXPECT_EQ(0, Inspector_StopRecord());
    EXPECT_EQ("-Xmx96m", runtimeParams());
}

TEST_F(StartFailure, StopWithoutStartStopsTheServerAndChangesNothingElse) {
    prepare(1, "demo.bank.BankClient", "");
    std::string pathBefore = buildValue("PATH");
    EXPECT_EQ(0, Inspector_StopRecord());
    EXPECT_EQ("", buildValue("classpath"));
    EXPECT_EQ(pathBefore, buildValue("PATH"));
    // No start ran, so no HookJVMWnd window may exist.
    EXPECT_EQ(nullptr, FindWindowA("HookJVMWnd", nullptr));
    char text[] = "after the stop";
    // A marker after the stop still returns 0 but writes nothing into code.jc.
    EXPECT_EQ(0, Inspector_WriteMarker(text, 0));
    EXPECT_EQ("", testsupport::readFile(outFile("code.jc"))) << "the sections are closed";
}

TEST_F(StartFailure, SecondHookLibraryStartWithoutStopLogsAndStillLaunches) {
    writeJprops(true);
    std::string probe = copyProbe(reports_.path(), "app.exe");
    prepare(4, probe, "", "300");
    ASSERT_EQ(0, Inspector_StartRecord());
    HWND first = FindWindowA("HookJVMWnd", nullptr);
    EXPECT_TRUE(first);
    // The second start cannot create the window again: it logs the error, which the check below
    // matches with its double space, yet still launches, giving two probe and two shim lines.
    ASSERT_EQ(0, Inspector_StartRecord());
    EXPECT_NE(std::string::npos, logText().find("Error failed to CreateInspectorWindow. System error is  "));
    EXPECT_EQ(first, FindWindowA("HookJVMWnd", nullptr)) << "the first window stays";
    Sleep(1000);  // the probes report and end
    auto probes = fileLines(reports_.file("probes.txt"));
    EXPECT_EQ(2u, probes.size());
    EXPECT_EQ(2u, fileLines(reports_.file("shims.txt")).size()) << "jvmshim in both";
    EXPECT_EQ(0, Inspector_StopRecord());
    EXPECT_EQ(nullptr, FindWindowA("HookJVMWnd", nullptr));
    // The class went with the window: a next start makes both again.
    prepare(4, probe, "", "300");
    ASSERT_EQ(0, Inspector_StartRecord());
    EXPECT_TRUE(FindWindowA("HookJVMWnd", nullptr));
    EXPECT_EQ(std::string::npos, logText().find("CreateInspectorWindow"));
    EXPECT_EQ(0, Inspector_StopRecord());
}

}  // namespace
