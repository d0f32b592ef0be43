// The Browse buttons open the system's open-file and folder dialogs; a
// helper thread finds the dialog the page opened and answers it.
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dialog/resource.h"
#include "tests/dialog/page_fixture.h"

namespace dialogtest {
namespace {

// Ids of the common file dialog's controls.
constexpr int kFileNameEdit = 0x480;   // edt1
// Fallback used when GetDlgItem finds no kFileNameEdit in the dialog.
constexpr int kFileNameCombo = 0x47c;  // cmb13
// Its items are the filters the page passed, in order.
constexpr int kFilterCombo = 0x470;    // cmb1

// The buffer starts empty, so a window without text, or a failed call, gives an empty string.
// Longer texts are cut at 1023 characters.
std::string windowText(HWND w) {
    char buffer[1024] = "";
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
}

// Carries the wanted text into the EnumChildWindows callback, and carries the first matching child
// back out.
struct Search {
    std::string caption;
    HWND found = nullptr;
};

// Returning FALSE stops the enumeration at the first child whose text matches exactly.
BOOL CALLBACK matchChildText(HWND w, LPARAM data) {
    Search *s = reinterpret_cast<Search *>(data);
    if (windowText(w) == s->caption) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

// Visible dialogs (class "#32770") of this process.
BOOL CALLBACK collectDialogs(HWND w, LPARAM data) {
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w) && std::string(cls) == "#32770") {
        reinterpret_cast<std::vector<HWND> *>(data)->push_back(w);
    }
    // Always TRUE, so every top-level window is looked at.
    return TRUE;
}

// A dialog of this process whose caption, or the text of one of whose
// controls, is `text`; null after 10 seconds.
HWND waitForDialog(const std::string &text, bool inControls) {
    // 200 rounds of 50 ms make the 10 seconds. Polling is needed because the dialog appears only
    // once the test's thread has sent the click.
    for (int i = 0; i < 200; ++i) {
        std::vector<HWND> dialogs;
        EnumWindows(collectDialogs, reinterpret_cast<LPARAM>(&dialogs));
        for (HWND d : dialogs) {
            if (!inControls && windowText(d) == text) return d;
            // With inControls the text is looked for among the dialog's controls, and the dialog's
            // own caption is not checked.
            if (inControls) {
                Search child{text};
                EnumChildWindows(d, matchChildText, reinterpret_cast<LPARAM>(&child));
                if (child.found) return d;
            }
        }
        Sleep(50);
    }
    return nullptr;
}

// Runs `answer` on a thread of its own while the page's modal dialog runs
// on the test's thread.
class Responder {
public:
    // The thread starts at construction, before the test sends the click that opens the dialog.
    explicit Responder(std::function<void()> answer) : thread_(std::move(answer)) {}
    // Joining at the end of the scope means values the answer wrote, such as answered and filters,
    // are read only after the thread has finished.
    ~Responder() { thread_.join(); }

private:
    std::thread thread_;
};

std::string itemText(HWND tree, HTREEITEM item) {
    char buffer[260] = "";
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    // cchTextMax counts characters, which for this char buffer equals its size.
    tv.cchTextMax = sizeof buffer;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    return buffer;
}

// The first item, at most `depth` levels under `parent` (expanded on the
// way), whose text contains `part`.
HTREEITEM findItem(HWND tree, HTREEITEM parent, const std::string &part, int depth) {
    // depth counts levels. Depth 2 from the root searches the root's children and their children,
    // and depth 0 returns null at once.
    if (depth == 0) return nullptr;
    // The parent is expanded first, so children added on expansion are there to walk.
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    auto next = [tree](UINT how, HTREEITEM from) {
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
    };
    // Every child at this level is checked before any subtree is searched, so a match nearer the
    // parent wins.
    for (HTREEITEM child = next(TVGN_CHILD, parent); child; child = next(TVGN_NEXT, child)) {
        if (itemText(tree, child).find(part) != std::string::npos) return child;
    }
    // Only then is each child's subtree searched, in order, with one level less.
    for (HTREEITEM child = next(TVGN_CHILD, parent); child; child = next(TVGN_NEXT, child)) {
        if (HTREEITEM found = findItem(tree, child, part, depth - 1)) return found;
    }
    return nullptr;
}

using Browse = PageTest;

TEST_F(Browse, OpenFileDialogPutsThePickedFileIntoTheApplicationField) {
    testsupport::TempDir dir;
    std::string program = dir.file("client.bat");
    ASSERT_TRUE(testsupport::writeFile(program, "@echo off\r\n"));
    settings_.set("Java_AutType", "4");
    OPEN_PAGE();
    setText(IDC_APPLICATION, "C:\\before.bat");

    std::vector<std::string> filters;
    // -2 is neither CB_ERR nor a valid index, so it shows when the filter combo was never read.
    int filterIndex = -2;
    bool answered = false;
    {
        Responder responder([&] {
            HWND d = waitForDialog("Select Application", false);
            if (!d) {
                // Nothing to answer: the test's thread would wait for ever.
                std::abort();
            }
            HWND filter = GetDlgItem(d, kFilterCombo);
            LRESULT count = SendMessageA(filter, CB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                char item[256] = "";
                // An item longer than the buffer is not copied and goes into the list as an empty
                // string.
                if (SendMessageA(filter, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof item)) {
                    SendMessageA(filter, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
                }
                filters.push_back(item);
            }
            filterIndex = static_cast<int>(SendMessageA(filter, CB_GETCURSEL, 0, 0));
            HWND name = GetDlgItem(d, kFileNameEdit);
            // Falls back to the combo when the dialog has no file-name edit.
            if (!name) name = GetDlgItem(d, kFileNameCombo);
            SetWindowTextA(name, program.c_str());
            // Posted rather than sent, so the helper thread does not wait on the dialog's thread
            // and can finish.
            PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
            answered = true;
        });
        // SendMessageA returns only once the page has handled the click, which includes the whole
        // modal dialog. The responder is then joined at the closing brace.
        SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_BROWSE_APP, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control(IDC_BROWSE_APP)));
    }
    ASSERT_TRUE(answered);
    // The first filter lists the program types and is the one selected at start.
    EXPECT_EQ((std::vector<std::string>{"Applications (*.exe, *.com, *.bat, *.cmd)", "All Files (*.*)"}), filters);
    EXPECT_EQ(0, filterIndex);
    EXPECT_EQ(program, text(IDC_APPLICATION));
}

TEST_F(Browse, CancelledOpenFileDialogLeavesTheField) {
    settings_.set("Java_AutType", "2");
    OPEN_PAGE();
    setText(IDC_APPLICATION, "C:\\kept.exe");
    {
        Responder responder([] {
            HWND d = waitForDialog("Select Application", false);
            if (!d) std::abort();
            // A cancelled dialog must leave the field as it was.
            PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_BROWSE_APP, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control(IDC_BROWSE_APP)));
    }
    EXPECT_EQ("C:\\kept.exe", text(IDC_APPLICATION));
}

TEST_F(Browse, FolderDialogShowsItsTitleAndACancelLeavesTheField) {
    settings_.set("Java_AutType", "0");
    OPEN_PAGE();
    setText(IDC_WORKING_DIR, "C:\\kept");
    std::atomic<bool> found{false};
    {
        Responder responder([&] {
            HWND d = waitForDialog("Select Working Directory", true);
            if (!d) std::abort();
            found = true;
            PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_BROWSE_DIR, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control(IDC_BROWSE_DIR)));
    }
    EXPECT_TRUE(found);
    EXPECT_EQ("C:\\kept", text(IDC_WORKING_DIR));
}

TEST_F(Browse, FolderPickedInTheFolderDialogBecomesTheWorkingDirectory) {
    settings_.set("Java_AutType", "1");
    OPEN_PAGE();
    setText(IDC_WORKING_DIR, "C:\\before");
    std::string picked;
    {
        Responder responder([&] {
            HWND d = waitForDialog("Select Working Directory", true);
            if (!d) std::abort();
            // The folder tree is found by its window class.
            HWND tree = FindWindowExA(d, nullptr, "SysTreeView32", nullptr);
            HTREEITEM root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
            // Searches two levels under the root for the item whose text contains "(C:)". A
            // missing tree or root leaves drive null.
            HTREEITEM drive = tree && root ? findItem(tree, root, "(C:)", 2) : nullptr;
            if (drive) {
                picked = itemText(tree, drive);
                // TVGN_CARET makes the drive the selected folder before OK is posted.
                SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(drive));
                PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
            } else {
                // Cancelled when there is no drive, so the modal dialog still returns and the
                // assert below reports it.
                PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            }
        });
        SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_BROWSE_DIR, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control(IDC_BROWSE_DIR)));
    }
    ASSERT_FALSE(picked.empty()) << "no drive C: in the folder dialog's tree";
    // Picking the drive item yields its root path with a trailing backslash.
    EXPECT_EQ("C:\\", text(IDC_WORKING_DIR)) << "picked " << picked;
}

}  // namespace
}  // namespace dialogtest
