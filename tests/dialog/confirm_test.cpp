// OK of the page: refusal of an empty application, the warnings, the record
// handed to the host and the values saved for the next page.
#include "dialog/resource.h"
#include "tests/dialog/page_fixture.h"

namespace dialogtest {
namespace {

// Text of the one box shown when OK is pressed with no application; the tests expect it under the
// caption "Mivett Warning".
const char kNoApplication[] =
    "Please specify an application to record.\r (ie. java class, html reference, or browser executable.)";
const char kParamsInField[] = "Please specify the application parameters in the 'App. Parameters' field.";
const char kAppletPrefix[] = "Applet VM parameters should start with a '-J' prefix.";
// Refusals and warnings differ only by MB_SETFOREGROUND, so the style check tells a refused OK
// from an accepted one that only warned.
const unsigned kRefusalStyle = MB_OK | MB_ICONWARNING;
const unsigned kWarningStyle = MB_OK | MB_ICONWARNING | MB_SETFOREGROUND;

class Confirm : public PageTest {
protected:
    // Saved values of every type, so that each type's page starts filled.
    void saveFilledPage(int type) {
        // Written before OPEN_PAGE, because the page reads these keys when it opens; each type
        // picks its own subset, as the rows of RecordFieldsForEveryType show.
        settings_.set("Java_AutType", std::to_string(type));
        settings_.set("Java_Select_Applet", "C:\\applets\\clock.html");
        settings_.set("Java_Select_Application", "com.acme.Main");
        settings_.set("Java_Application_Parameters", "-v -x");
        settings_.set("Java_Select_IExplore", "c:\\ie\\iexplore.exe");
        settings_.set("Java_Select_Netscape", "c:\\ns\\netscape.exe");
        settings_.set("Java_Select_Executable", "C:\\bin\\run.bat");
        settings_.set("Java_WorkingDir", "C:\\work");
        settings_.set("Java_HtmlPage", "http://host/page.html");
    }
};

// Types 0 to 4 only: type 5 accepts an empty application (see EmptyListenerIsAccepted).
TEST_F(Confirm, EmptyApplicationIsRefusedAndNothingIsSaved) {
    for (int type = 0; type <= 4; ++type) {
        settings_.set("Java_AutType", std::to_string(type));
        OPEN_PAGE();
        setText(IDC_APPLICATION, "");  // the browser types start with a detected browser
        // Cleared after opening, so only boxes raised by pressOk are counted.
        boxes_.clear();
        // The whole file's bytes are compared, so any write shows, even one that rewrites the same
        // values.
        std::string before = iniBytes();
        OkResult ok = pressOk();
        std::string context = "type " + std::to_string(type);
        // pressOk starts accepted at -5, so reading 0 proves the page itself wrote the refusal.
        EXPECT_EQ(-1, ok.result) << context;
        EXPECT_EQ(0, ok.accepted) << context;
        EXPECT_EQ(nullptr, slot_) << context;
        EXPECT_EQ(before, iniBytes()) << context << ": nothing saved";
        EXPECT_TRUE(pageShown()) << context;
        auto shownBoxes = boxes_.boxes();
        ASSERT_EQ(1u, shownBoxes.size()) << context;
        EXPECT_EQ("Mivett Warning", shownBoxes[0].caption);
        EXPECT_EQ(kNoApplication, shownBoxes[0].text);
        EXPECT_EQ(kRefusalStyle, shownBoxes[0].style);
    }
}

TEST_F(Confirm, RecordFieldsForEveryType) {
    struct Row {
        int type;
        const char *application, *workingDir, *url, *parameters;
    };
    // Only type 1 carries parameters, and only the browser types 2 and 3 carry the URL. They leave
    // the working directory empty even though "C:\work" is saved. Type 5 sends an empty
    // application.
    const Row rows[] = {
        {0, "C:\\applets\\clock.html", "C:\\work", "", ""},
        {1, "com.acme.Main", "C:\\work", "", "-v -x"},
        {2, "c:\\ie\\iexplore.exe", "", "http://host/page.html", ""},
        {3, "c:\\ns\\netscape.exe", "", "http://host/page.html", ""},
        {4, "C:\\bin\\run.bat", "C:\\work", "", ""},
        {5, "", "C:\\work", "", ""},
    };
    for (const Row &r : rows) {
        saveFilledPage(r.type);
        OPEN_PAGE();
        boxes_.clear();
        OkResult ok = pressOk();
        std::string context = "type " + std::to_string(r.type);
        EXPECT_EQ(0, ok.result) << context;
        EXPECT_EQ(1, ok.accepted) << context;
        EXPECT_FALSE(pageShown()) << context << ": the page has ended";
        EXPECT_TRUE(boxes_.boxes().empty()) << context;
        ASSERT_NE(nullptr, record()) << context;
        EXPECT_STREQ(r.application, record()->application) << context;
        EXPECT_STREQ(r.workingDir, record()->workingDir) << context;
        EXPECT_STREQ(r.url, record()->url) << context;
        EXPECT_STREQ(r.parameters, record()->parameters) << context;
        // The vendor type and the two class values are fixed here, and kind 1 is what the page
        // reports when no vuser type was set.
        EXPECT_EQ(0, record()->vendorType) << context;
        EXPECT_EQ(1, record()->vuserKind) << context;
        EXPECT_EQ(r.type, record()->autType) << context;
        EXPECT_EQ(0, record()->vendorClasses) << context;
        // The record is global memory in slot_; it must be freed and nulled before the next row,
        // or the next record check could see a stale one, and only the last record is freed by the
        // fixture.
        GlobalFree(slot_);
        slot_ = nullptr;
    }
}

TEST_F(Confirm, VuserKindAndVendorTypeFollowTheVuserType) {
    struct Row {
        const char *vuserType;
        int kind;
        bool vendorTypeSaved;
    };
    // The lower-case "rmi" gets the same kind and saved vendor type as "Java", not those of "Java
    // Rmi".
    const Row rows[] = {{"Java", 1, true}, {"Java Rmi", 2, false}, {"Jacada", 3, false}, {"rmi", 1, true}};
    for (const Row &r : rows) {
        // Removed first, so that has() reflects only this row's OK.
        settings_.remove("Java_VendorType");
        saveFilledPage(1);
        ASSERT_NO_FATAL_FAILURE(setVuserType(r.vuserType));
        OPEN_PAGE();
        ASSERT_EQ(1, pressOk().accepted) << r.vuserType;
        ASSERT_NE(nullptr, record());
        EXPECT_EQ(r.kind, record()->vuserKind) << r.vuserType;
        EXPECT_EQ(0, record()->vendorType) << r.vuserType;
        EXPECT_EQ(r.vendorTypeSaved, settings_.has("Java_VendorType")) << r.vuserType;
        GlobalFree(slot_);
        slot_ = nullptr;
    }
}

TEST_F(Confirm, EmptyListenerIsAccepted) {
    settings_.set("Java_AutType", "5");
    settings_.set("Java_WorkingDir", "C:\\listen");
    OPEN_PAGE();
    OkResult ok = pressOk();
    EXPECT_EQ(0, ok.result);
    EXPECT_EQ(1, ok.accepted);
    ASSERT_NE(nullptr, record());
    EXPECT_STREQ("", record()->application);
    EXPECT_STREQ("C:\\listen", record()->workingDir);
    EXPECT_EQ(5, record()->autType);
    EXPECT_TRUE(boxes_.boxes().empty());
    EXPECT_EQ("5", settings_.get("Java_AutType"));
}

TEST_F(Confirm, MainClassFollowedByMoreWordsWarnsAndIsAccepted) {
    struct Row {
        const char *application;
        bool warns;
    };
    // Any word after the class name warns, while blanks around a lone name do not; in every case
    // the text reaches the record unchanged.
    const Row rows[] = {
        {"com.acme.Main extra", true},
        {"com.acme.Main -v -x", true},
        {"  com.acme.Main  ", false},
        {"com.acme.Main", false},
    };
    for (const Row &r : rows) {
        settings_.set("Java_AutType", "1");
        OPEN_PAGE();
        setText(IDC_APPLICATION, r.application);
        boxes_.clear();
        OkResult ok = pressOk();
        EXPECT_EQ(1, ok.accepted) << r.application;
        ASSERT_NE(nullptr, record());
        EXPECT_STREQ(r.application, record()->application) << "accepted unchanged";
        auto shownBoxes = boxes_.boxes();
        ASSERT_EQ(r.warns ? 1u : 0u, shownBoxes.size()) << r.application;
        if (r.warns) {
            EXPECT_EQ("Warning", shownBoxes[0].caption);
            EXPECT_EQ(kParamsInField, shownBoxes[0].text);
            EXPECT_EQ(kWarningStyle, shownBoxes[0].style);
        }
        GlobalFree(slot_);
        slot_ = nullptr;
    }
}

TEST_F(Confirm, AppletVmParametersWithoutPrefixWarnAndAreAccepted) {
    struct Row {
        int type;
        const char *vmParams;
        bool warns;
    };
    // The warned rows are inputs for which checkAppletParams returns -7 in its own test; type 1
    // with an unprefixed value stays silent.
    const Row rows[] = {
        {0, "-Xmx64m", true},
        {0, "-J-Xmx64m -Dtrace=1", true},
        {0, "-J-Xmx64m -J-Dtrace=1", false},
        {0, "", false},
        {1, "-Xmx64m", false},  // only the applet type is checked
    };
    for (const Row &r : rows) {
        saveFilledPage(r.type);
        settings_.set("Java_VM_Params", r.vmParams);
        OPEN_PAGE();
        boxes_.clear();
        OkResult ok = pressOk();
        std::string context = std::to_string(r.type) + " " + r.vmParams;
        EXPECT_EQ(1, ok.accepted) << context;
        auto shownBoxes = boxes_.boxes();
        ASSERT_EQ(r.warns ? 1u : 0u, shownBoxes.size()) << context;
        if (r.warns) {
            EXPECT_EQ("Warning", shownBoxes[0].caption);
            EXPECT_EQ(kAppletPrefix, shownBoxes[0].text);
            EXPECT_EQ(kWarningStyle, shownBoxes[0].style);
        }
        EXPECT_EQ(r.vmParams, settings_.get("Java_VM_Params")) << "never written by the page";
        GlobalFree(slot_);
        slot_ = nullptr;
    }
}

// The application is read with 512 bytes: 511 characters reach the record
// and the settings.
TEST_F(Confirm, LongApplicationIsCutTo511Characters) {
    // Type 4 is the one whose application comes from Java_Select_Executable.
    settings_.set("Java_AutType", "4");
    OPEN_PAGE();
    // 3 + 597 = 600 characters, 89 more than the 511 that are kept.
    std::string longPath = "C:\\" + std::string(597, 'x');
    ASSERT_EQ(600u, longPath.size());
    setText(IDC_APPLICATION, longPath);
    // The control holds all 600, so the cut happens only when the page reads it on OK.
    ASSERT_EQ(longPath, text(IDC_APPLICATION));
    ASSERT_EQ(1, pressOk().accepted);
    ASSERT_NE(nullptr, record());
    EXPECT_EQ(longPath.substr(0, 511), std::string(record()->application));
    EXPECT_EQ(longPath.substr(0, 511), settings_.get("Java_Select_Executable"));
}

TEST_F(Confirm, OkSavesThePageAndTheNextPageStartsWithIt) {
    settings_.set("Java_AutType", "1");
    // A history slot saved beforehand, so the push can be seen to put the new value in front of
    // it.
    settings_.set("Java_Application_Item_1", "com.acme.Old");
    OPEN_PAGE();
    setText(IDC_APPLICATION, "com.acme.New");
    setText(IDC_WORKING_DIR, "C:\\run");
    setText(IDC_PARAMS, "-port 80");
    // With an empty URL the value is still saved, but nothing is added to its history.
    setText(IDC_URL, "");
    ASSERT_EQ(1, pressOk().accepted);

    EXPECT_EQ("1", settings_.get("Java_AutType"));
    EXPECT_EQ("com.acme.New", settings_.get("Java_Select_Application"));
    EXPECT_EQ((std::vector<std::string>{"com.acme.New", "com.acme.Old"}), settings_.history("Java_Application_Item"));
    EXPECT_EQ("-port 80", settings_.get("Java_Application_Parameters"));
    EXPECT_EQ((std::vector<std::string>{"-port 80"}), settings_.history("Java_Application_Parameters_Item"));
    EXPECT_EQ("C:\\run", settings_.get("Java_WorkingDir"));
    EXPECT_EQ((std::vector<std::string>{"C:\\run"}), settings_.history("Java_WorkingDir_Item"));
    EXPECT_TRUE(settings_.has("Java_HtmlPage")) << "written also when empty";
    EXPECT_EQ("", settings_.get("Java_HtmlPage"));
    EXPECT_TRUE(settings_.history("Java_HtmlPage_Item").empty());
    EXPECT_EQ("0", settings_.get("Java_VendorType"));

    // The record is freed and the page reopened to see what the next page starts with.
    GlobalFree(slot_);
    slot_ = nullptr;
    OPEN_PAGE();
    // Index 1 in the type list, restored from Java_AutType.
    EXPECT_EQ(1, selection());
    EXPECT_EQ("com.acme.New", text(IDC_APPLICATION));
    EXPECT_EQ("-port 80", text(IDC_PARAMS));
    EXPECT_EQ("C:\\run", text(IDC_WORKING_DIR));
    EXPECT_EQ((std::vector<std::string>{"com.acme.New", "com.acme.Old"}), items(IDC_APPLICATION));
}

// The record's vendor-classes value is 0, and so becomes the saved value of
// the current type's group; the other groups keep what was read (a value
// read with 4 bytes: "0009" is 0).
TEST_F(Confirm, VendorClassesOfTheCurrentGroupBecomeZero) {
    saveFilledPage(1);
    settings_.set("Java_AppletVendorClasses", "0009");
    settings_.set("Java_AppVendorClasses", "1");
    settings_.set("Java_ExeVendorClasses", "7");
    OPEN_PAGE();
    ASSERT_EQ(1, pressOk().accepted);
    ASSERT_NE(nullptr, record());
    EXPECT_EQ(0, record()->vendorClasses);
    // The applet group is not the current one, yet its text changes from "0009" to "0": it is
    // rewritten from the value read, not copied.
    EXPECT_EQ("0", settings_.get("Java_AppletVendorClasses"));
    EXPECT_EQ("0", settings_.get("Java_AppVendorClasses"));
    EXPECT_EQ("7", settings_.get("Java_ExeVendorClasses"));
}

TEST_F(Confirm, RmiVuserTypeMakesTheOtherGroupOne) {
    saveFilledPage(0);
    // Set before OPEN_PAGE; with type 0 the applet group is current and gets 0, while the two
    // other groups become 1.
    ASSERT_NO_FATAL_FAILURE(setVuserType("Rmi"));
    OPEN_PAGE();
    ASSERT_EQ(1, pressOk().accepted);
    EXPECT_EQ("1", settings_.get("Java_ExeVendorClasses"));
    EXPECT_EQ("1", settings_.get("Java_AppVendorClasses"));
    EXPECT_EQ("0", settings_.get("Java_AppletVendorClasses"));
}

TEST_F(Confirm, CancelEndsThePageWithoutRecordOrSave) {
    saveFilledPage(1);
    OPEN_PAGE();
    std::string before = iniBytes();
    // Sent through the window, unlike pressOk, which calls the procedure directly.
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_FALSE(pageShown());
    EXPECT_EQ(nullptr, slot_);
    EXPECT_EQ(before, iniBytes());
}

}  // namespace
}  // namespace dialogtest
