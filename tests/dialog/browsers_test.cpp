// Browser detection: brolist's list from the registry and the install
// folders, and how the page records it in the settings file.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "companion/brolist.h"
#include "dialog/browsers.h"
#include "tests/dialog/page_fixture.h"
#include "tests/support/testsupport.h"

namespace dialogtest {
namespace {

std::string upper(std::string s) {
    // Cast to unsigned char first, since toupper takes only EOF or values an unsigned char can
    // hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(toupper(c)); });
    return s;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return s;
}

// Settings live in the suite's config\mivett.ini. suite_ is declared before settings_, so it is
// constructed first and its root is ready in the initializer.
class RecordBrowsers : public ::testing::Test {
protected:
    RecordBrowsers() : settings_(suite_.root() + "\\config\\mivett.ini") {}
    testsupport::TempSuite suite_;
    Settings settings_;
};

TEST_F(RecordBrowsers, FirstPathOfABrowserFillsAnEmptyKeyTheOthersGoToItsHistory) {
    struct Case {
        const char *name;
        const char *selectIExplore;  // before the pass
        const char *selectNetscape;
        std::vector<std::string> paths;
        const char *expectIExplore;
        std::vector<std::string> ieHistory;
        const char *expectNetscape;
        std::vector<std::string> nsHistory;
    };
    // The first path of each browser fills its empty select key, and later ones follow in history
    // order. Paths are lowered. A key already set stays as written while the found path goes to
    // history. Firefox and Opera paths change nothing.
    const Case cases[] = {
        {"two IExplore paths, keys empty", "", "",
         {"c:\\ie6\\iexplore.exe", "d:\\ie5\\iexplore.exe"},
         "c:\\ie6\\iexplore.exe", {"d:\\ie5\\iexplore.exe"}, "", {}},
        {"paths in capitals are stored in lower case", "", "",
         {"C:\\PROGRAM FILES\\NETSCAPE\\NETSCAPE.EXE", "D:\\NS\\PROGRAM\\NETSCAPE.EXE", "C:\\IE\\IEXPLORE.EXE"},
         "c:\\ie\\iexplore.exe", {}, "c:\\program files\\netscape\\netscape.exe", {"d:\\ns\\program\\netscape.exe"}},
        {"a key that holds a value is kept; the path tops the history", "D:\\Mine\\IExplore.exe", "",
         {"C:\\IE\\IEXPLORE.EXE"},
         "D:\\Mine\\IExplore.exe", {"c:\\ie\\iexplore.exe"}, "", {}},
        {"other browsers are ignored", "", "",
         {"C:\\Mozilla Firefox\\firefox.exe", "C:\\Opera\\opera.exe"},
         "", {}, "", {}},
    };
    for (const Case &c : cases) {
        for (const char *key : {"Java_Select_IExplore", "Java_Select_Netscape"}) settings_.remove(key);
        // History items 1 to 8 are cleared, so no case sees the entries of the case before.
        for (int n = 1; n <= 8; ++n) {
            settings_.remove(("Java_IExplore_Item_" + std::to_string(n)).c_str());
            settings_.remove(("Java_Netscape_Item_" + std::to_string(n)).c_str());
        }
        // An empty value in the case means the key stays absent.
        if (*c.selectIExplore) settings_.set("Java_Select_IExplore", c.selectIExplore);
        if (*c.selectNetscape) settings_.set("Java_Select_Netscape", c.selectNetscape);
        dialog::recordBrowsers(c.paths);
        EXPECT_EQ(c.expectIExplore, settings_.get("Java_Select_IExplore")) << c.name;
        EXPECT_EQ(c.ieHistory, settings_.history("Java_IExplore_Item")) << c.name;
        EXPECT_EQ(c.expectNetscape, settings_.get("Java_Select_Netscape")) << c.name;
        EXPECT_EQ(c.nsHistory, settings_.history("Java_Netscape_Item")) << c.name;
    }
}

TEST_F(RecordBrowsers, EveryPassPushesAnAlreadySelectedBrowserOntoItsHistory) {
    // The first pass fills the empty key and leaves the history empty.
    dialog::recordBrowsers({"C:\\IE\\IEXPLORE.EXE"});
    EXPECT_EQ("c:\\ie\\iexplore.exe", settings_.get("Java_Select_IExplore"));
    EXPECT_TRUE(settings_.history("Java_IExplore_Item").empty());
    // The second pass finds the key set, so the same path goes onto the history.
    dialog::recordBrowsers({"C:\\IE\\IEXPLORE.EXE"});
    EXPECT_EQ((std::vector<std::string>{"c:\\ie\\iexplore.exe"}), settings_.history("Java_IExplore_Item"));
}

// An "App Paths" entry of the current user, removed again at the end. The
// key must not exist before: the test leaves the registry as it found it.
class AppPathEntry {
public:
    // Records whether the key was there before, so the destructor deletes only a key this object
    // created.
    explicit AppPathEntry(const std::string &program)
        : key_("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + program) {
        HKEY h = nullptr;
        existed_ = RegOpenKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &h) == ERROR_SUCCESS;
        if (h) RegCloseKey(h);
    }
    ~AppPathEntry() {
        if (!existed_) RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
    }
    bool existed() const { return existed_; }
    // Writes the key's default (unnamed) value, creating the key if needed; the size includes the
    // terminating null.
    bool set(const std::string &value, DWORD type = REG_SZ) const {
        HKEY h = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) !=
            ERROR_SUCCESS) {
            return false;
        }
        LONG rc = RegSetValueExA(h, nullptr, 0, type, reinterpret_cast<const BYTE *>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
        RegCloseKey(h);
        return rc == ERROR_SUCCESS;
    }

private:
    std::string key_;
    bool existed_ = false;
};

std::vector<std::string> browserPaths() {
    // The list must start empty, because a non-empty one is refused.
    BrowserPathList list = {0, nullptr};
    int count = GetBrowserPathList(&list);
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i) out.push_back(list.paths[i]);
    // The returned count must agree with the count stored in the list.
    EXPECT_EQ(count, list.count);
    FreeBrowserPathList(&list);
    // Freeing must reset the list to empty.
    EXPECT_EQ(0, list.count);
    EXPECT_EQ(nullptr, list.paths);
    return out;
}

int occurrences(const std::vector<std::string> &paths, const std::string &path) {
    int n = 0;
    // Compared in lower case, so a difference in spelling neither hides a match nor counts as
    // another path.
    for (const std::string &p : paths) n += lower(p) == lower(path);
    return n;
}

// Wine's prefix, like Windows, registers Internet Explorer under App Paths
// and installs it under Program Files: listed once.
TEST(BrowserPathList, FindsTheRegisteredAndInstalledBrowserOnce) {
    std::vector<std::string> paths = browserPaths();
    // The browser that is both registered and installed must appear once, in any spelling.
    EXPECT_EQ(1, occurrences(paths, "C:\\Program Files\\Internet Explorer\\iexplore.exe"));
}

TEST(BrowserPathList, RefusesAListThatIsNotEmpty) {
    // Both a null list and a list that already holds entries give -1, and the list keeps its
    // count.
    EXPECT_EQ(-1, GetBrowserPathList(nullptr));
    char *one = nullptr;
    BrowserPathList list = {1, &one};
    EXPECT_EQ(-1, GetBrowserPathList(&list));
    EXPECT_EQ(1, list.count);
}

TEST(BrowserPathList, TakesRegisteredPathsAsSpelledAndOnlyExistingFiles) {
    testsupport::TempDir dir;
    testsupport::makeDirs(dir.file("Netscape"));
    std::string program = dir.file("Netscape\\netscape.exe");
    // The program file is created, so the registered path points at an existing file.
    ASSERT_TRUE(testsupport::writeFile(program, "MZ"));
    std::string capitals = upper(program);

    AppPathEntry entry("netscape.exe");
    // Stops before touching a key that already exists, since the destructor would then leave it
    // changed.
    ASSERT_FALSE(entry.existed()) << "the test would change a registered browser";

    ASSERT_TRUE(entry.set(capitals));
    std::vector<std::string> paths = browserPaths();
    // std::count compares exactly, so the path must be listed as the registry spells it, in
    // capitals.
    EXPECT_EQ(1, std::count(paths.begin(), paths.end(), capitals)) << "the path as the registry spells it";

    // An expandable string holding an environment variable, with quotes around it.
    ASSERT_TRUE(entry.set("\"%MIVT_BROLIST_DIR%\\Netscape\\netscape.exe\"", REG_EXPAND_SZ));
    {
        // The variable is set only inside this block.
        testsupport::ScopedEnv env("MIVT_BROLIST_DIR", dir.path().c_str());
        EXPECT_EQ(1, occurrences(browserPaths(), program)) << "expanded and unquoted";
    }

    ASSERT_TRUE(entry.set(dir.file("Netscape\\missing\\netscape.exe")));
    // A registered path to a file that does not exist is not listed.
    EXPECT_EQ(0, occurrences(browserPaths(), dir.file("Netscape\\missing\\netscape.exe")));
}

// The page start records what brolist finds, in lower case.
class DetectAtPageStart : public PageTest {};

TEST_F(DetectAtPageStart, BrowserInCapitalsIsStoredInLowerCase) {
    testsupport::TempDir dir;
    std::string program = dir.file("NETSCAPE.EXE");
    ASSERT_TRUE(testsupport::writeFile(program, "MZ"));
    AppPathEntry entry("netscape.exe");
    ASSERT_FALSE(entry.existed()) << "the test would change a registered browser";
    // Registered in capitals; the page must store it in lower case.
    ASSERT_TRUE(entry.set(upper(program)));

    OPEN_PAGE();
    EXPECT_EQ(lower(program), settings_.get("Java_Select_Netscape"));
    // Internet Explorer is found through the system's own registration and install, as in the
    // BrowserPathList test above.
    EXPECT_EQ("c:\\program files\\internet explorer\\iexplore.exe", settings_.get("Java_Select_IExplore"));
    EXPECT_TRUE(settings_.history("Java_Netscape_Item").empty());

    // A second page start, with the key already set, pushes the selected browser onto its history.
    OPEN_PAGE();
    EXPECT_EQ((std::vector<std::string>{lower(program)}), settings_.history("Java_Netscape_Item"))
        << "at the next page start the selected browser tops its history";
}

}  // namespace
}  // namespace dialogtest
