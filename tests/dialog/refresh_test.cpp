// The refresh of the application field: any notification of the type list
// reloads the saved value of the selected type; the histories of the
// application and parameters fields are shown once.
#include "dialog/resource.h"
#include "tests/dialog/page_fixture.h"

namespace dialogtest {
namespace {

using Refresh = PageTest;

// Each round changes both the typed text and the saved key before a notification that is not a
// selection change. The field can only show the new saved value if that notification made the page
// read the settings again. The selection must stay at type 1 every time.
TEST_F(Refresh, ANotificationOfTheTypeListWithoutChangeReloadsTheSavedValue) {
    settings_.set("Java_AutType", "1");
    settings_.set("Java_Select_Application", "com.acme.First");
    OPEN_PAGE();
    ASSERT_EQ("com.acme.First", text(IDC_APPLICATION));
    for (WORD code : {CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK, CBN_SELENDCANCEL, CBN_KILLFOCUS}) {
        setText(IDC_APPLICATION, "typed.ByTheUser");
        // The notification code is appended, so each round saves a different value; a page that
        // reloaded only once, or kept an earlier read, would still show the previous round's text.
        std::string saved = "com.acme.Saved" + std::to_string(code);
        settings_.set("Java_Select_Application", saved);
        notifyTypeList(code);
        EXPECT_EQ(saved, text(IDC_APPLICATION)) << "notification " << code;
        EXPECT_EQ(1, selection());
    }
}

TEST_F(Refresh, ReloadWithoutSavedValueEmptiesTheField) {
    // No application value is saved for type 4 here, so the reload finds nothing and must replace
    // the typed path with an empty string rather than keep it.
    settings_.set("Java_AutType", "4");
    OPEN_PAGE();
    setText(IDC_APPLICATION, "C:\\typed.bat");
    notifyTypeList(CBN_DROPDOWN);
    EXPECT_EQ("", text(IDC_APPLICATION));
}

TEST_F(Refresh, SwitchingShowsEachTypesSavedValueAndHistoryOnce) {
    settings_.set("Java_AutType", "1");
    settings_.set("Java_Select_Applet", "C:\\a\\page.html");
    settings_.set("Java_Applet_Item_1", "C:\\a\\page.html");
    settings_.set("Java_Applet_Item_2", "C:\\b\\other.html");
    settings_.set("Java_Select_Application", "com.acme.Main");
    settings_.set("Java_Application_Item_1", "com.acme.Main");
    settings_.set("Java_Application_Item_2", "com.acme.Tool");
    settings_.set("Java_Application_Parameters", "-v");
    settings_.set("Java_Application_Parameters_Item_1", "-v");
    settings_.set("Java_Application_Parameters_Item_2", "-q -n 3");
    settings_.set("Java_Application_Parameters_Item_3", "--all");
    OPEN_PAGE();

    // Histories are compared as whole vectors, so a second fill that appended the entries again
    // (four application items instead of two) fails.
    const std::vector<std::string> appHistory = {"com.acme.Main", "com.acme.Tool"};
    const std::vector<std::string> paramsHistory = {"-v", "-q -n 3", "--all"};
    EXPECT_EQ(appHistory, items(IDC_APPLICATION)) << "at page start";
    EXPECT_EQ(paramsHistory, items(IDC_PARAMS)) << "at page start";
    EXPECT_EQ("-v", text(IDC_PARAMS));

    selectType(0);
    EXPECT_EQ("C:\\a\\page.html", text(IDC_APPLICATION));
    EXPECT_EQ((std::vector<std::string>{"C:\\a\\page.html", "C:\\b\\other.html"}), items(IDC_APPLICATION));

    selectType(1);
    EXPECT_EQ("com.acme.Main", text(IDC_APPLICATION));
    EXPECT_EQ(appHistory, items(IDC_APPLICATION)) << "after switching away and back";
    EXPECT_EQ(paramsHistory, items(IDC_PARAMS)) << "after switching away and back";
    EXPECT_EQ("-v", text(IDC_PARAMS));

    // A drop-down is a notification without change: it reloads the application field but must
    // leave the parameters history at its three entries.
    notifyTypeList(CBN_DROPDOWN);
    EXPECT_EQ(paramsHistory, items(IDC_PARAMS)) << "after a click without change";
}

TEST_F(Refresh, PageStartFillsTheWorkingDirectoryAndUrlFromTheirKeysAndHistories) {
    settings_.set("Java_AutType", "2");
    settings_.set("Java_WorkingDir", "C:\\work");
    settings_.set("Java_WorkingDir_Item_1", "C:\\work");
    settings_.set("Java_WorkingDir_Item_2", "D:\\old");
    settings_.set("Java_HtmlPage", "http://example.com/a.html");
    settings_.set("Java_HtmlPage_Item_1", "http://example.com/a.html");
    OPEN_PAGE();
    EXPECT_EQ("C:\\work", text(IDC_WORKING_DIR));
    EXPECT_EQ((std::vector<std::string>{"C:\\work", "D:\\old"}), items(IDC_WORKING_DIR));
    EXPECT_EQ("http://example.com/a.html", text(IDC_URL));
    EXPECT_EQ((std::vector<std::string>{"http://example.com/a.html"}), items(IDC_URL));
}

// The working directory is read with 128 bytes: 127 characters stay.
TEST_F(Refresh, WorkingDirectoryOfTheSettingsIsCutTo127Characters) {
    // The 3 characters of "C:\\" plus 197 'd' make 200, far beyond the 127 that the read keeps.
    std::string longDir = "C:\\" + std::string(197, 'd');
    ASSERT_EQ(200u, longDir.size());
    settings_.set("Java_WorkingDir", longDir);
    OPEN_PAGE();
    EXPECT_EQ(longDir.substr(0, 127), text(IDC_WORKING_DIR));
}

}  // namespace
}  // namespace dialogtest
