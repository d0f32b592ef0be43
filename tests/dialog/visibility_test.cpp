// What the page shows for each application type: at page start from the
// saved type, and after a selection change of the type list.
#include "dialog/resource.h"
#include "tests/dialog/page_fixture.h"

namespace dialogtest {
namespace {

// The controls whose visibility depends on the type, in the order of the
// letters of Expected::shown (S shown, H hidden).
const int kControls[] = {IDC_APP_LABEL, IDC_APPLICATION, IDC_BROWSE_APP, IDC_DIR_LABEL, IDC_WORKING_DIR,
                         IDC_BROWSE_DIR, IDC_URL, IDC_PARAMS_LABEL, IDC_PARAMS};

struct Expected {
    int type;
    const char *shown;
    const char *appLabel;
    const char *dirLabel;  // null: left as it was
    bool browseAppEnabled;
};

const Expected kTypes[] = {
    {0, "SSHSSSHHH", "Applet Path :", "Working Directory :", false},
    {1, "SSHSSSHSS", "App. Main Class :", "Working Directory :", false},
    {2, "SSSSHHSHH", "IExplore Path :", "URL :", true},
    {3, "SSSSHHSHH", "Netscape Path :", "URL :", true},
    {4, "SSSSSHHHH", "Executable\\Batch :", "Working Directory :", true},
    {5, "HHHHHHHHH", "Executable\\Batch :", nullptr, false},
};

class Visibility : public PageTest {
protected:
    void expectShown(const char *shown, const std::string &context) {
        for (size_t i = 0; i < sizeof kControls / sizeof kControls[0]; ++i) {
            EXPECT_EQ(shown[i] == 'S', this->shown(kControls[i])) << context << ", control " << kControls[i];
        }
    }
};

TEST_F(Visibility, SavedTypeIsSelectedAndShownAtPageStart) {
    for (const Expected &e : kTypes) {
        settings_.set("Java_AutType", std::to_string(e.type));
        OPEN_PAGE();
        std::string context = "saved type " + std::to_string(e.type);
        EXPECT_EQ(e.type, selection()) << context;
        expectShown(e.shown, context);
        EXPECT_EQ(e.appLabel, text(IDC_APP_LABEL)) << context;
        if (e.dirLabel) {
            EXPECT_EQ(e.dirLabel, text(IDC_DIR_LABEL)) << context;
            EXPECT_EQ(e.browseAppEnabled, enabled(IDC_BROWSE_APP)) << context;
        }
        if (e.shown[1] == 'S') {
            EXPECT_TRUE(enabled(IDC_APPLICATION)) << context;
        }
    }
}

TEST_F(Visibility, SelectionChangeAppliesTheTableOfTheNewType) {
    OPEN_PAGE();
    // From every type to every other, so that nothing depends on the path.
    for (const Expected &from : kTypes) {
        for (const Expected &to : kTypes) {
            selectType(from.type);
            selectType(to.type);
            std::string context = std::to_string(from.type) + " -> " + std::to_string(to.type);
            expectShown(to.shown, context);
            EXPECT_EQ(to.appLabel, text(IDC_APP_LABEL)) << context;
            // Listener leaves the directory label and the button as they were.
            const Expected &labelled = to.dirLabel ? to : from;
            if (labelled.dirLabel) {
                EXPECT_EQ(labelled.dirLabel, text(IDC_DIR_LABEL)) << context;
                EXPECT_EQ(labelled.browseAppEnabled, enabled(IDC_BROWSE_APP)) << context;
            }
        }
    }
}

TEST_F(Visibility, TypeListHoldsTheSixTypesInOrder) {
    OPEN_PAGE();
    EXPECT_EQ((std::vector<std::string>{"Java Applet", "Java Application", "IExplore", "Netscape",
                                        "Executable\\Batch", "Listener"}),
              items(IDC_APP_TYPE));
    EXPECT_EQ(0, selection()) << "no saved type: the first stays selected";
}

// "Java_AutType" is read with 4 bytes: "12345" is read as 123. Neither it
// nor 7 is a type: nothing is selected, and the page shows type 1's fields.
TEST_F(Visibility, SavedTypeOutsideTheListSelectsNothingAndShowsTypeOne) {
    for (const char *saved : {"7", "12345"}) {
        settings_.set("Java_AutType", saved);
        OPEN_PAGE();
        EXPECT_EQ(-1, selection()) << saved;
        expectShown("SSHSSSHSS", saved);
    }
}

// The read keeps three characters: "0005" is read as "000", type 0.
TEST_F(Visibility, SavedTypeIsReadWithFourBytes) {
    settings_.set("Java_AutType", "0005");
    OPEN_PAGE();
    EXPECT_EQ(0, selection());
    expectShown("SSHSSSHHH", "0005");
}

}  // namespace
}  // namespace dialogtest
