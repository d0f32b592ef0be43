// The recording properties file jrecord.ini, the recorded protocol and the
// copy of the suite's jprops.ini into the script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "companion/jvenvkit.h"
#include "core/loglevel.h"
#include "core/state.h"
#include "launch/propscopy.h"
#include "launch/recprops.h"
#include "launch/recstate.h"
#include "settings/protocol.h"
#include "settings/recorder.h"
#include "tests/support/logcapture.h"
#include "win/files.h"
#include "win/secret.h"

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::UnattendedBoxes;
using testsupport::writeFile;

namespace {

// Each test starts from default recording, plugin and recorder state with the support classes
// folder in a fresh temporary directory, and TearDown resets that state again so nothing leaks
// into the next test.
class RecPropsTest : public ::testing::Test {
protected:
    void SetUp() override {
        recordingState() = RecordingState();
        recordingState().supportClassesDir.assign(classes_.path().c_str());
        // Only this text matters: with each backslash doubled, it is the UserDirectory value every
        // expected file begins with.
        pluginState().outputDir.assign("C:\\Scripts\\Rec1\\");
        // A null address stands for a server that gave none; in the tables below, rows without one
        // have no LogServer or HookIdleTimeout line.
        pluginState().logServerAddress = nullptr;
        recorderSettings() = RecorderSettings();
    }
    void TearDown() override {
        recordingState() = RecordingState();
        pluginState().logServerAddress = nullptr;
        recorderSettings() = RecorderSettings();
    }
    std::string iniText() const { return readFile(classes_.file("jrecord.ini")); }

    // Declared first, so it is built before the temporary folder and the box recorder and
    // destroyed after both.
    LogCapture log_;
    TempDir classes_;
    // Collects the message boxes raised during a test so that tests can check there were none or
    // read their caption and text.
    UnattendedBoxes boxes_;
};

}  // namespace

// Each backslash becomes two and other characters stay, so the two leading backslashes of a share
// name become four; an empty string stays empty.
TEST(RecProps, DoubleBackslashes) {
    EXPECT_EQ("C:\\\\Scripts\\\\Rec1\\\\", doubleBackslashes("C:\\Scripts\\Rec1\\"));
    EXPECT_EQ("\\\\\\\\srv\\\\a b/c", doubleBackslashes("\\\\srv\\a b/c"));
    EXPECT_EQ("", doubleBackslashes(""));
}

// Every file is the UserDirectory line, then the keys of the row, then the root path line, and
// each line ends in CRLF.
TEST_F(RecPropsTest, FileHoldsKeysInOrderForEachApplicationType) {
    const std::string head = "[RecordingTabProps]\r\nUserDirectory=C:\\\\Scripts\\\\Rec1\\\\\r\n";
    const std::string tail = "QuarrowPath=C:\\\\QW\\\\\r\n";
    // The application and iexplorer rows differ in the applet URL: an empty one writes
    // "AppletURL=" with no value, while a null one drops the key. Protocol is written even when
    // empty, as in the netscape row.
    struct {
        const char *label;
        const char *typeName;   // null: no ApplicationType
        const char *appletUrl;  // null: none
        const char *logServer;  // null: the server gave no address
        const char *protocol;
        const char *localVendor;
        std::string body;
    } cases[] = {
        {"applet", "applet", "C:\\app\\page.html", "127.0.0.1:7001", "RMI", "true",
         "Protocol=RMI\r\nAppletURL=C:\\app\\page.html\r\nApplicationType=applet\r\nLogServer=127.0.0.1:7001\r\n"
         "HookIdleTimeout=60\r\n"
         "LocalVendorClasses=true\r\n"},
        {"application", "application", "", "127.0.0.1:7002", "IONA", "false",
         "Protocol=IONA\r\nAppletURL=\r\nApplicationType=application\r\nLogServer=127.0.0.1:7002\r\n"
         "HookIdleTimeout=60\r\n"
         "LocalVendorClasses=false\r\n"},
        {"netscape", "netscape", "-k c:\\app\\page.html", "127.0.0.1:7000", "", "true",
         "Protocol=\r\nAppletURL=-k c:\\app\\page.html\r\nApplicationType=netscape\r\nLogServer=127.0.0.1:7000\r\n"
         "HookIdleTimeout=60\r\n"
         "LocalVendorClasses=true\r\n"},
        {"iexplorer without url", "iexplorer", nullptr, "127.0.0.1:7000", "JMS", "true",
         "Protocol=JMS\r\nApplicationType=iexplorer\r\nLogServer=127.0.0.1:7000\r\nHookIdleTimeout=60\r\n"
         "LocalVendorClasses=true\r\n"},
        {"executable", nullptr, nullptr, nullptr, "VISIGENIC", "true",
         "Protocol=VISIGENIC\r\nLocalVendorClasses=true\r\n"},
        {"listener", "other", nullptr, "127.0.0.1:7036", "RMI", "true",
         "Protocol=RMI\r\nApplicationType=other\r\nLogServer=127.0.0.1:7036\r\nHookIdleTimeout=60\r\n"
         "LocalVendorClasses=true\r\n"},
    };
    // Each row is written, compared and then deleted, so every row starts with no file in the
    // folder.
    for (const auto &c : cases) {
        if (c.appletUrl) {
            recordingState().appletUrl.assign(c.appletUrl);
        } else {
            recordingState().appletUrl.reset();
        }
        pluginState().logServerAddress = c.logServer;
        // A successful write returns 1.
        EXPECT_EQ(1, writeRecordingPropertiesFile(c.typeName, c.localVendor, c.protocol, "C:\\QW\\")) << c.label;
        EXPECT_EQ(head + c.body + tail, iniText()) << c.label;
        EXPECT_EQ(0, deleteRecordingPropertiesFile());
        EXPECT_FALSE(fileExists(classes_.file("jrecord.ini"))) << c.label;
    }
    // No row, however sparse, raises a message box.
    EXPECT_TRUE(boxes_.boxes().empty());
}

// The HookIdleTimeout line comes right after LogServer and holds the recorder's hookIdleSeconds,
// with a negative value written as 0.
TEST_F(RecPropsTest, HookIdleTimeoutIsTheLogServersIdleLimit) {
    pluginState().logServerAddress = "127.0.0.1:7001";
    // Pairs of the setting and the text expected in the file: 25 gives "25", 0 gives "0", and -3
    // is raised to "0".
    for (auto c : {std::pair<int, const char *>{25, "25"}, {0, "0"}, {-3, "0"}}) {
        recorderSettings().hookIdleSeconds = c.first;
        // Each pass writes over the file of the pass before.
        ASSERT_EQ(1, writeRecordingPropertiesFile("application", "true", "RMI", "C:\\QW\\"));
        EXPECT_NE(std::string::npos, iniText().find("\r\nLogServer=127.0.0.1:7001\r\nHookIdleTimeout=" +
                                                    std::string(c.second) + "\r\n"))
            << c.first << ": " << iniText();
    }
}

// A write with no type, URL or address must leave only its own keys, whether the earlier file is
// still there or was deleted in between.
TEST_F(RecPropsTest, KeysOfAnEarlierRecordingDoNotSurvive) {
    recordingState().appletUrl.assign("C:\\app\\page.html");
    pluginState().logServerAddress = "127.0.0.1:7001";
    ASSERT_EQ(1, writeRecordingPropertiesFile("applet", "true", "RMI", "C:\\QW"));
    // The root is written as given, without a trailing separator, so "C:\QW" becomes "C:\\QW";
    // LocalVendorClasses follows the "false" argument.
    const std::string expected =
        "[RecordingTabProps]\r\nUserDirectory=C:\\\\Scripts\\\\Rec1\\\\\r\nProtocol=RMI\r\n"
        "LocalVendorClasses=false\r\nQuarrowPath=C:\\\\QW\r\n";
    recordingState().appletUrl.reset();
    pluginState().logServerAddress = nullptr;
    // Over a file left behind, and over one deleted by the stop.
    ASSERT_EQ(1, writeRecordingPropertiesFile(nullptr, "false", "RMI", "C:\\QW"));
    EXPECT_EQ(expected, iniText());
    deleteRecordingPropertiesFile();
    // A second applet write and its delete, so that the next write starts from a folder the stop
    // has cleaned.
    recordingState().appletUrl.assign("x");
    ASSERT_EQ(1, writeRecordingPropertiesFile("applet", "true", "RMI", "C:\\QW"));
    deleteRecordingPropertiesFile();
    recordingState().appletUrl.reset();
    ASSERT_EQ(1, writeRecordingPropertiesFile(nullptr, "false", "RMI", "C:\\QW"));
    EXPECT_EQ(expected, iniText());
}

// A null root or an unset support folder makes the write return -1 without touching the disk,
// raising a box or logging; with no folder, the delete still returns 0.
TEST_F(RecPropsTest, MissingDirectoryOrRootWritesNothing) {
    EXPECT_EQ(-1, writeRecordingPropertiesFile("applet", "true", "RMI", nullptr));
    recordingState().supportClassesDir.reset();
    EXPECT_EQ(-1, writeRecordingPropertiesFile("applet", "true", "RMI", "C:\\QW\\"));
    EXPECT_EQ(0, deleteRecordingPropertiesFile());
    EXPECT_FALSE(fileExists(classes_.file("jrecord.ini")));
    EXPECT_TRUE(boxes_.boxes().empty());
    EXPECT_EQ("", log_.text());
}

// The write is attempted into a folder that does not exist, so it returns 0 rather than 1 or -1.
// The box appears at both log levels, but the log line only at level 1.
TEST_F(RecPropsTest, FailedFirstWriteIsReportedInBoxAndLog) {
    for (int level : {1, 0}) {
        boxes_.clear();
        setLogLevel(level);
        // A subfolder that is never created, so the profile write fails.
        std::string dir = classes_.file("missing\\classes");
        recordingState().supportClassesDir.assign(dir.c_str());
        std::string before = log_.text();
        EXPECT_EQ(0, writeRecordingPropertiesFile("applet", "true", "RMI", "C:\\QW\\"));
        // The whole path in the message has doubled backslashes, including the separator before
        // jrecord.ini.
        const std::string text = "Failed to write Java properties file (" + doubleBackslashes(dir) + "\\\\jrecord.ini)";
        auto boxes = boxes_.boxes();
        ASSERT_EQ(1u, boxes.size()) << "level " << level;
        EXPECT_EQ("WritePrivateProfileString:", boxes[0].caption);
        // The text after "System error is  " is the system's own wording, so only the start is
        // compared.
        EXPECT_EQ(0u, boxes[0].text.find(text + "\r\nSystem error is  ")) << boxes[0].text;
        // At level 1 the log gains exactly the message, with no newline after it; at level 0 it
        // gains nothing.
        EXPECT_EQ(before + (level ? text : ""), log_.text());
    }
}

// A missing RecordedProtocol gives RMI, and RMI, JACADA and JMS are taken as they stand. CORBA
// maps the CorbaVendor value to IONA, BEA or, with no vendor, VISIGENIC. Anything else falls to
// Java_VendorType_Ext of the host settings, or "" without it. The lower-case rows show that
// matching is case-sensitive: "rmi" and a lower-cased vendor both fall through to the extension.
TEST(RecordedProtocol, FirstMatchingRuleWins) {
    struct {
        const char *recorded;  // null: key absent
        const char *vendor;
        const char *vendorExt;
        const char *protocol;
    } cases[] = {
        {nullptr, nullptr, "X", "RMI"},
        {"RMI", "Iona OrbixWeb", "X", "RMI"},
        {"JACADA", "Bea Weblogic", "X", "JACADA"},
        {"JMS", nullptr, "X", "JMS"},
        {"CORBA", "Iona OrbixWeb", "X", "IONA"},
        {"CORBA", nullptr, "X", "VISIGENIC"},
        {"CORBA", "Bea Weblogic", "X", "BEA"},
        {"rmi", "Other ORB", "MyVendor", "MyVendor"},
        {"rmi", "Other ORB", nullptr, ""},
        {"CORBA", "iona orbixweb", "Ext Vendor", "Ext Vendor"},
    };
    for (const auto &c : cases) {
        // Each row gets its own suite folder, so keys written for one row never reach the next.
        testsupport::TempSuite suite;
        std::string jprops = "[Recorder]\r\n";
        if (c.recorded) jprops += std::string("RecordedProtocol=") + c.recorded + "\r\n";
        jprops += "[Corba]\r\n";
        if (c.vendor) jprops += std::string("CorbaVendor=") + c.vendor + "\r\n";
        suite.writeJprops(jprops);
        // The host settings file is config\mivett.ini under the suite root, with the extension in
        // [JavaVM:Options].
        std::string host = "[JavaVM:Options]\r\n";
        if (c.vendorExt) host += std::string("Java_VendorType_Ext=") + c.vendorExt + "\r\n";
        writeFile(suite.root() + "\\config\\mivett.ini", host);
        EXPECT_EQ(c.protocol, chooseRecordedProtocol())
            << (c.recorded ? c.recorded : "-") << " / " << (c.vendor ? c.vendor : "-");
    }
}

// "none" matches no rule for either key, so the 200-character extension is returned, and it must
// come back whole rather than cut to a fixed buffer.
TEST(RecordedProtocol, VendorExtensionIsTakenWhole) {
    testsupport::TempSuite suite;
    suite.writeJprops("[Recorder]\r\nRecordedProtocol=none\r\n[Corba]\r\nCorbaVendor=none\r\n");
    std::string ext(200, 'v');
    writeFile(suite.root() + "\\config\\mivett.ini", "[JavaVM:Options]\r\nJava_VendorType_Ext=" + ext + "\r\n");
    EXPECT_EQ(ext, chooseRecordedProtocol());
}

// The suite's jprops.ini replaces an older copy in the output folder byte for byte; the bytes
// above 127 in the comment line check that nothing is converted. A successful copy logs nothing.
TEST(CopyPropsFile, CopiesTheSuitesFileOverAnOlderCopy) {
    testsupport::TempSuite suite;
    const std::string props = "[Recorder]\r\nUseDllHook=0\r\n; \xE9t\xE9\r\n";
    suite.writeJprops(props);
    LogCapture log;
    writeFile(log.out().file("jprops.ini"), "old copy");
    copyPropsFile();
    EXPECT_EQ(props, readFile(log.out().file("jprops.ini")));
    EXPECT_EQ("", log.text());
}

// The expected line is built from the system's text for file-not-found, which the call hands back
// on the heap or as null.
TEST(CopyPropsFile, MissingSuiteFileIsLoggedAndRecordingGoesOn) {
    testsupport::TempSuite suite;  // no dat\jprops.ini
    LogCapture log;
    char *reason = getFormatErrorStr(ERROR_FILE_NOT_FOUND);
    const std::string expected =
        "Error occured while copying jprops.ini to " + log.outputDir() + ", " + (reason ? reason : "");
    std::free(reason);
    // The recording goes on: the copy only logs the failure and leaves no jprops.ini behind.
    copyPropsFile();
    EXPECT_EQ(expected, log.text());
    EXPECT_FALSE(fileExists(log.out().file("jprops.ini")));
    // With the log off, a second failed copy must add nothing.
    setLogLevel(0);
    copyPropsFile();
    EXPECT_EQ(expected, log.text()) << "written with the log off";
}

namespace {

// The SIDs of the access-allowed entries of the file's access list; `ok`
// false when the list cannot be read.
std::vector<std::vector<unsigned char>> allowedSids(const std::string &path, bool *ok) {
    // The first call passes no buffer and only fills in the size the descriptor needs.
    std::vector<std::vector<unsigned char>> sids;
    DWORD size = 0;
    GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    // At least one byte, so that data() is valid even when the size query failed.
    std::vector<unsigned char> sd(size ? size : 1);
    BOOL present = FALSE, defaulted = FALSE;
    // The list counts as read only if both calls succeed and a non-null DACL is present; a missing
    // or null DACL sets ok false.
    PACL acl = nullptr;
    *ok = size && GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, sd.data(), size, &size) &&
          GetSecurityDescriptorDacl(sd.data(), &present, &acl, &defaulted) && present && acl;
    // The loop never runs when ok is false, so acl is never dereferenced while null.
    for (DWORD i = 0; *ok && i < acl->AceCount; ++i) {
        void *ace = nullptr;
        // An entry GetAce cannot return is skipped rather than ending the scan.
        if (!GetAce(acl, i, &ace)) continue;
        auto *allowed = static_cast<ACCESS_ALLOWED_ACE *>(ace);
        if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        PSID sid = &allowed->SidStart;
        // The SID's bytes are copied, GetLengthSid of them, so that callers compare SIDs by value.
        auto *bytes = static_cast<unsigned char *>(sid);
        sids.emplace_back(bytes, bytes + GetLengthSid(sid));
    }
    return sids;
}

// Under Wine: the Unix mode of the file in octal ("600"), as the host
// system's find tells it; "" outside Wine or when it cannot be told.
std::string unixMode(const std::string &path) {
    using ToUnix = char *(CDECL *)(const wchar_t *);
    // This export exists in kernel32 only under Wine; elsewhere the lookup yields null and the
    // mode is "".
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return "";
    // Widens byte by byte, so only ASCII paths convert correctly; the returned name is freed from
    // the process heap.
    auto unixName = [&](const std::string &windows) {
        std::wstring wide(windows.begin(), windows.end());
        char *name = toUnix(wide.c_str());
        std::string out = name ? name : "";
        if (name) HeapFree(GetProcessHeap(), 0, name);
        return out;
    };
    TempDir work;
    const std::string report = work.file("mode.txt");
    // find writes the file's permission bits in octal (%m) into the report file instead of to a
    // console.
    std::string command = "find \"" + unixName(path) + "\" -fprintf \"" + unixName(report) + "\" %m";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // The host's find is reached through the Z: drive that maps the Unix root.
    if (!CreateProcessA("Z:\\usr\\bin\\find", &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi)) {
        return "";
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // A program of the host system gives Wine no handle to wait on.
    for (int i = 0; i < 100 && readFile(report).empty(); ++i) Sleep(100);
    return readFile(report);
}

}  // namespace

// The key file replaces a crash leftover, holds the secret plus CRLF, and may be read by no one
// but the user and the system; deleting the properties also deletes it.
TEST_F(RecPropsTest, TheKeyFileHoldsTheSecretForTheUserAloneAndGoesWithTheProperties) {
    const std::string key = classes_.file("jrecord.key");
    // A 64-character secret, written to the key file exactly as given.
    pluginState().logServerSecret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    writeFile(key, "left behind by a crash\r\n");
    // The properties are written first, then the key file next to them.
    ASSERT_EQ(1, writeRecordingPropertiesFile("application", "true", "RMI", "C:\\QW\\"));
    ASSERT_EQ(1, writeRecordingKeyFile());
    EXPECT_EQ(pluginState().logServerSecret + "\r\n", readFile(key));
    // Only the user (and the system itself, which Wine always lists) may
    // read it, where a file written the plain way is open to others.
    const std::vector<unsigned char> user = win::currentUserSid(), system = {1, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0};
    // Counts the allowed entries that name neither the user nor the system, failing the test if
    // the list cannot be read.
    auto others = [&](const std::string &path) {
        bool ok = false;
        auto sids = allowedSids(path, &ok);
        EXPECT_TRUE(ok) << "no access list on " << path;
        int n = 0;
        // Each SID that is neither the user nor the system adds 1.
        for (const auto &sid : sids) n += sid != user && sid != system;
        return n;
    };
    EXPECT_EQ(0, others(key));
    // The properties file, written the plain way, does grant others access, which shows that the
    // key file's list was set on purpose.
    EXPECT_NE(0, others(classes_.file("jrecord.ini"))) << "the platform keeps no access lists";
    // Under Wine the access list becomes the Unix mode: neither the user's
    // group nor others may read.
    if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")) {
        EXPECT_EQ("600", unixMode(key));
    }

    // Deleting the properties returns 0 and removes both the properties file and the key file.
    EXPECT_EQ(0, deleteRecordingPropertiesFile());
    EXPECT_FALSE(fileExists(key));
    EXPECT_FALSE(fileExists(classes_.file("jrecord.ini")));

    // Without a secret, or without the folder, nothing is written.
    pluginState().logServerSecret.clear();
    // An empty secret writes nothing and returns -1.
    EXPECT_EQ(-1, writeRecordingKeyFile());
    EXPECT_FALSE(fileExists(key));
    pluginState().logServerSecret = "ab";
    recordingState().supportClassesDir.reset();
    // A secret without a support folder also returns -1.
    EXPECT_EQ(-1, writeRecordingKeyFile());
    pluginState().logServerSecret.clear();
}
