// The command line of a browser or another executable: the line, appletUrl,
// the VM version text, the spawn hook, the browser hook of Internet
// Explorer, _CLASSLOAD_HOOK and the redirection.
#include <gtest/gtest.h>

#include <string>

#include "core/loglevel.h"
#include "core/state.h"
#include "launch/browsercmd.h"
#include "launch/launchenv.h"
#include "launch/recstate.h"
#include "tests/launch/launchfixture.h"

namespace {

// Counts calls of the hook passed to buildBrowserCommandLine; each case resets it after startRec.
int g_hookCalls = 0;
int countHook() { return ++g_hookCalls; }

}  // namespace

// The application is quoted whole, arguments included, then a blank and the url follow, so an
// empty url leaves a trailing blank. The applet url is the given url. When the application carries
// arguments, it is those arguments lowercased instead, and they win over a given url. A plain
// executable with neither leaves it unset. Only the Internet Explorer rows call the hook, and only
// once.
TEST_F(LaunchTest, BrowserLinesAndAppletUrls) {
    const char *none = nullptr;
    struct {
        int type;
        std::string application, url;
        std::string line;
        const char *appletUrl;  // null: none
        const char *name;       // null: none
        std::string vm;
        int hookCalls;
    } cases[] = {
        {3, "C:\\Program Files\\Netscape\\netscape.exe", "C:\\app\\page.html",
         "\"C:\\Program Files\\Netscape\\netscape.exe\" C:\\app\\page.html", "C:\\app\\page.html", "netscape",
         "Netscape", 0},
        {3, "C:\\Program Files\\Netscape\\netscape.exe -k C:\\App\\Page.html", "",
         "\"C:\\Program Files\\Netscape\\netscape.exe -k C:\\App\\Page.html\" ", "-k c:\\app\\page.html", "netscape",
         "Netscape", 0},
        {2, "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE", "http://host/A.html",
         "\"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE\" http://host/A.html", "http://host/A.html",
         "iexplorer", "IExplorer", 1},
        {2, "C:\\Program Files\\Internet Explorer\\iexplore.exe -nohome http://Host/", "http://other/",
         "\"C:\\Program Files\\Internet Explorer\\iexplore.exe -nohome http://Host/\" http://other/",
         "-nohome http://host/", "iexplorer", "IExplorer", 1},
        {4, "C:\\tools\\run.bat", "", "\"C:\\tools\\run.bat\" ", none, none, "Executable", 0},
        {4, "C:\\tools\\run.bat", "C:\\x %20.html", "\"C:\\tools\\run.bat\" C:\\x %20.html", "C:\\x %20.html", none,
         "Executable", 0},
    };
    for (const auto &c : cases) {
        // A stale value is set first, so an unset result proves the build clears it.
        recordingState().appletUrl.assign("left from before");
        startRec(c.type, c.application, "", c.url);
        g_hookCalls = 0;
        // Returns the browser's name, or null for a plain executable.
        const char *name = buildBrowserCommandLine(countHook);
        const RecordingState &rs = recordingState();
        EXPECT_EQ(c.line, rs.launchCommandLine.text) << c.application;
        EXPECT_EQ(c.appletUrl != nullptr, rs.appletUrl.set) << c.application;
        if (c.appletUrl) {
            EXPECT_EQ(c.appletUrl, rs.appletUrl.text) << c.application;
        }
        EXPECT_STREQ(c.name, name) << c.application;
        EXPECT_EQ(c.vm, pluginState().vmVersionText) << c.application;
        EXPECT_EQ(c.hookCalls, g_hookCalls) << c.application;
    }
}

// Netscape turns the spawn hook on, and a later build for Internet Explorer does not turn it off.
TEST_F(LaunchTest, SpawnHookStaysSetAfterNetscape) {
    startRec(4, "C:\\tools\\run.exe");
    buildBrowserCommandLine(countHook);
    EXPECT_FALSE(recordingState().useSpawnHook);
    startRec(3, "C:\\Netscape\\Netscape.exe");
    buildBrowserCommandLine(countHook);
    EXPECT_TRUE(recordingState().useSpawnHook);
    startRec(2, "C:\\ie\\iexplore.exe");
    buildBrowserCommandLine(countHook);
    EXPECT_TRUE(recordingState().useSpawnHook);
}

// In these rows, _CLASSLOAD_HOOK is set to jvmtap only for kJdkOther, for an executable and for
// Netscape alike. Only the executable at log level 3 gets the redirection.
TEST_F(LaunchTest, ClassLoadHookForAnotherJdkAndRedirectionOfExecutables) {
    // Both output streams go to java_output.log in the log's output folder.
    const std::string redirect = " > \"" + log_.outputDir() + "\\java_output.log\" 2>&1";
    struct {
        int type;
        const char *application;
        int jdk, logLevel;
        std::string line, hookVar;
    } cases[] = {
        {4, "C:\\run.exe", kJdkOther, 1, "\"C:\\run.exe\" u", "jvmtap"},
        {4, "C:\\run.exe", kJdk15, 3, "\"C:\\run.exe\" u" + redirect, "(unset)"},
        {3, "C:\\netscape.exe", kJdkOther, 3, "\"C:\\netscape.exe\" u", "jvmtap"},
        {2, "C:\\iexplore.exe", kJdkUndetermined, 3, "\"C:\\iexplore.exe\" u", "(unset)"},
    };
    for (const auto &c : cases) {
        recordingState().jdkLevel = c.jdk;
        setLogLevel(c.logLevel);
        startRec(c.type, c.application, "", "u");
        buildBrowserCommandLine(nullptr);
        EXPECT_EQ(c.line, recordingState().launchCommandLine.text) << c.application << " " << c.jdk;
        EXPECT_EQ(c.hookVar, envOf("_CLASSLOAD_HOOK")) << c.application << " " << c.jdk;
        // Removes _CLASSLOAD_HOOK, so each row starts with it unset.
        cleanUpLaunchEnvironment();
        EXPECT_EQ("(unset)", envOf("_CLASSLOAD_HOOK"));
    }
    // OutputRedirection=1 brings the redirection at log level 1 as well. The url is passed on with
    // %PATH% unexpanded.
    recorderSettings("OutputRedirection=1\r\n");
    setLogLevel(1);
    startRec(4, "C:\\run.exe", "", "%PATH%");
    buildBrowserCommandLine(nullptr);
    EXPECT_EQ("\"C:\\run.exe\" %PATH%" + redirect, recordingState().launchCommandLine.text) << "not expanded";
}
