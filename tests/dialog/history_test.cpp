// History lists of the settings file: pushing a value and filling a combo
// box (the functions of the plug-in core, on a settings file of a TempSuite).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "dialog/history.h"
#include "tests/dialog/page_fixture.h"
#include "tests/support/testsupport.h"

namespace dialogtest {
namespace {

// Base of the history keys; slot n is kBase followed by "_n", as KeysAreBaseUnderscoreNumber
// checks.
const char kBase[] = "Java_Test_Item";

class History : public ::testing::Test {
protected:
    History() : settings_(suite_.root() + "\\config\\mivett.ini") {}

    // Slots 1 to 8 as stored ("" for a missing or empty value).
    std::vector<std::string> slots() const {
        // Reads all eight slots, including those after a gap, unlike Settings::history, which
        // stops at the first empty one.
        std::vector<std::string> out;
        for (int n = 1; n <= 8; ++n) out.push_back(settings_.get(dialog::historyKey(kBase, n).c_str()));
        return out;
    }
    void store(const std::vector<std::string> &values) const {
        // Empty strings are skipped, leaving that slot unset, so a case can put a gap in the list;
        // entry i goes to slot i + 1.
        for (size_t i = 0; i < values.size(); ++i) {
            if (!values[i].empty()) settings_.set(dialog::historyKey(kBase, static_cast<int>(i) + 1).c_str(), values[i]);
        }
    }

    testsupport::TempSuite suite_;
    Settings settings_;
};

// Pads with "" to eight entries, so an expected list can be compared with slots().
std::vector<std::string> eight(std::vector<std::string> v) {
    v.resize(8);
    return v;
}

TEST_F(History, KeysAreBaseUnderscoreNumber) {
    EXPECT_EQ("Java_WorkingDir_Item_1", dialog::historyKey("Java_WorkingDir_Item", 1));
    EXPECT_EQ("Java_HtmlPage_Item_8", dialog::historyKey("Java_HtmlPage_Item", 8));
}

TEST_F(History, PushMakesTheValueTheFirstEntryWithoutDuplicates) {
    struct Case {
        const char *name;
        std::vector<std::string> before;
        const char *value;
        std::vector<std::string> after;
    };
    // A new value pushed onto a full list drops v8, while pushing v8 itself moves it to the front
    // with no duplicate.
    const std::vector<std::string> full = {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8"};
    const Case cases[] = {
        {"into the middle", {"alpha", "beta", "gamma"}, "beta", {"beta", "alpha", "gamma"}},
        {"onto a full list", full, "new", {"new", "v1", "v2", "v3", "v4", "v5", "v6", "v7"}},
        {"the last of a full list", full, "v8", {"v8", "v1", "v2", "v3", "v4", "v5", "v6", "v7"}},
        {"of the first entry", {"alpha", "beta", "gamma"}, "alpha", {"alpha", "beta", "gamma"}},
        {"a new value", {"alpha", "beta"}, "gamma", {"gamma", "alpha", "beta"}},
        {"into an empty list", {}, "only", {"only"}},
        {"into a list with a gap", {"alpha", "", "gamma"}, "delta", {"delta", "alpha", "", "gamma"}},
        {"case matters", {"alpha", "beta"}, "Alpha", {"Alpha", "alpha", "beta"}},
    };
    for (const Case &c : cases) {
        // All eight keys are removed first, so each case starts only from its own before list.
        for (int n = 1; n <= 8; ++n) settings_.remove(dialog::historyKey(kBase, n).c_str());
        store(c.before);
        dialog::pushHistory(c.value, kBase, 512);
        EXPECT_EQ(eight(c.after), slots()) << c.name;
    }
}

// Pushing the first entry stops at once: the file is not rewritten (a
// rewrite would drop the blanks around "=").
TEST_F(History, PushingTheFirstEntryWritesNothing) {
    const std::string bytes = "[JavaVM:Options]\r\nJava_Test_Item_1 = alpha\r\nJava_Test_Item_2 = beta\r\n";
    ASSERT_TRUE(testsupport::writeFile(settings_.file(), bytes));
    dialog::pushHistory("alpha", kBase, 512);
    EXPECT_EQ(bytes, testsupport::readFile(settings_.file()));
    dialog::pushHistory("beta", kBase, 512);
    EXPECT_NE(bytes, testsupport::readFile(settings_.file())) << "a real push does rewrite it";
    EXPECT_EQ(eight({"beta", "alpha"}), slots());
}

class FillHistory : public History {
protected:
    FillHistory() {
        // A hidden parent window; the combo is its child with id kId, so fillHistory can find it
        // from the parent and the id.
        parent_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        combo_ = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0, 200, 100,
                                 parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)),
                                 GetModuleHandleA(nullptr), nullptr);
    }
    // Destroying the parent destroys the combo with it.
    ~FillHistory() override { DestroyWindow(parent_); }

    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        LRESULT count = SendMessageA(combo_, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // One more byte than the item length, for the terminator.
            std::vector<char> item(SendMessageA(combo_, CB_GETLBTEXTLEN, i, 0) + 1, '\0');
            SendMessageA(combo_, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            out.push_back(item.data());
        }
        return out;
    }

    static constexpr int kId = 1009;
    HWND parent_ = nullptr;
    HWND combo_ = nullptr;
};

TEST_F(FillHistory, AppendsTheEntriesUpToTheFirstGap) {
    ASSERT_NE(nullptr, combo_);
    store({"one", "two", "", "four", "five", "six", "seven", "eight"});
    // Added before the fill to show that fillHistory appends after existing items and does not
    // clear them.
    SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("kept"));
    dialog::fillHistory(kBase, parent_, kId, 512);
    EXPECT_EQ((std::vector<std::string>{"kept", "one", "two"}), entries());
}

TEST_F(FillHistory, ShowsAllEightAndCutsValuesToTheCapacity) {
    ASSERT_NE(nullptr, combo_);
    // 3 + 197 = 200 characters; with a capacity of 128 one byte goes to the terminator, so 127
    // remain.
    std::string longDir = "C:\\" + std::string(197, 'd');
    store({longDir, "b", "c", "d", "e", "f", "g", "h"});
    dialog::fillHistory(kBase, parent_, kId, 128);
    std::vector<std::string> got = entries();
    ASSERT_EQ(8u, got.size());
    EXPECT_EQ(longDir.substr(0, 127), got[0]);
    EXPECT_EQ("h", got[7]);
}

}  // namespace
}  // namespace dialogtest
