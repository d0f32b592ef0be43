/*
 * Test helpers for the recording page. Settings reads and writes single keys of the
 * "JavaVM:Options" section of one ini file through the private-profile API, and rebuilds a history
 * list from its numbered keys. PageTest loads mivjava.dll once, creates the page from the DLL's
 * own dialog resource under a hidden host window, and passes the address of slot_ so the page can
 * hand back its record. Its helpers then drive the page with WM_COMMAND messages and read its
 * controls. openPage must run before pressOk, selectType or the control readers, since they use
 * procedure_ and page_. The destructor closes the page, frees any record still in slot_ and
 * unloads the DLL.
 */
#include "tests/dialog/page_fixture.h"

#include <vector>

#include "dialog/resource.h"
#include "win/module.h"

namespace dialogtest {
namespace {

const char kSection[] = "JavaVM:Options";

}  // namespace

void Settings::set(const char *key, const std::string &value) const {
    WritePrivateProfileStringA(kSection, key, value.c_str(), file_.c_str());
}

std::string Settings::get(const char *key) const {
    // Values longer than the 70000-byte buffer come back cut.
    std::vector<char> buffer(70000, '\0');
    GetPrivateProfileStringA(kSection, key, "", buffer.data(), static_cast<DWORD>(buffer.size()), file_.c_str());
    return buffer.data();
}

bool Settings::has(const char *key) const {
    std::vector<char> buffer(70000, '\0');
    // The default "\x01" is returned only when the key is absent, so a key stored with an empty
    // value still counts as present.
    GetPrivateProfileStringA(kSection, key, "\x01", buffer.data(), static_cast<DWORD>(buffer.size()), file_.c_str());
    return std::string(buffer.data()) != "\x01";
}

void Settings::remove(const char *key) const {
    // A null value deletes the key.
    WritePrivateProfileStringA(kSection, key, nullptr, file_.c_str());
}

std::vector<std::string> Settings::history(const char *base) const {
    std::vector<std::string> out;
    for (int n = 1; n <= 8; ++n) {
        std::string value = get((std::string(base) + "_" + std::to_string(n)).c_str());
        // Stops at the first empty slot, so entries after a gap are not returned.
        if (value.empty()) break;
        out.push_back(value);
    }
    return out;
}

PageTest::PageTest() : settings_(suite_.root() + "\\config\\mivett.ini") {}

PageTest::~PageTest() {
    closePage();
    if (slot_) GlobalFree(slot_);
    if (dll_) FreeLibrary(dll_);
}

void PageTest::loadDll() {
    // Loaded once per fixture and kept until the destructor, so a vuser type set through
    // setVuserType stays in the same loaded module when the page opens.
    if (dll_) return;
    dll_ = LoadLibraryA("mivjava.dll");
    ASSERT_NE(nullptr, dll_);
    // Kept so that pressOk can call the procedure directly.
    procedure_ = win::procAddress<DLGPROC>(dll_, "Inspector_StartRecDlgProc");
    ASSERT_NE(nullptr, procedure_);
}

void PageTest::openPage() {
    // Any previous page is closed first, so tests can reopen the page in a loop.
    closePage();
    ASSERT_NO_FATAL_FAILURE(loadDll());
    host_ = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 400, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, host_);
    // The address of slot_ is the init parameter; on an accepted OK the page leaves its record
    // there.
    page_ = CreateDialogParamA(dll_, MAKEINTRESOURCEA(IDD_START_RECORDING), host_, procedure_,
                               reinterpret_cast<LPARAM>(&slot_));
    ASSERT_NE(nullptr, page_) << "error " << GetLastError();
    // Shown as the host shows it, so that the end of the page (hidden by
    // EndDialog) can be told from a page that stays open.
    ShowWindow(page_, SW_SHOW);
}

void PageTest::closePage() {
    if (host_) DestroyWindow(host_);  // the page goes with it
    host_ = nullptr;
    page_ = nullptr;
}

void PageTest::setVuserType(const char *type) {
    ASSERT_NO_FATAL_FAILURE(loadDll());
    auto set = win::procAddress<int (*)(const char *)>(dll_, "Inspector_SetVuserType");
    ASSERT_NE(nullptr, set);
    set(type);
}

PageTest::OkResult PageTest::pressOk() {
    // accepted starts at -5, so a page that never writes it is detected.
    OkResult r{0, -5};
    // Called directly, not sent, so the test gets the procedure's own return value and the page
    // can write through the lParam pointer to r.accepted.
    r.result = procedure_(page_, WM_COMMAND, MAKEWPARAM(IDOK, 0), reinterpret_cast<LPARAM>(&r.accepted));
    return r;
}

void PageTest::selectType(int type) {
    HWND list = control(IDC_APP_TYPE);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
    // CB_SETCURSEL sends no notification of its own, so the CBN_SELCHANGE that the page reacts to
    // is sent by hand.
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_APP_TYPE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void PageTest::notifyTypeList(WORD code) {
    SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_APP_TYPE, code),
                 reinterpret_cast<LPARAM>(control(IDC_APP_TYPE)));
}

std::string PageTest::text(int id) const {
    HWND c = control(id);
    int length = GetWindowTextLengthA(c);
    std::string out(static_cast<size_t>(length) + 1, '\0');
    // Resized to the count actually copied, dropping the terminator.
    int got = GetWindowTextA(c, &out[0], length + 1);
    out.resize(static_cast<size_t>(got));
    return out;
}

void PageTest::setText(int id, const std::string &value) const { SetWindowTextA(control(id), value.c_str()); }

// Reads the control's own WS_VISIBLE bit, so the answer does not depend on whether the page or
// host is shown.
bool PageTest::shown(int id) const { return (GetWindowLongA(control(id), GWL_STYLE) & WS_VISIBLE) != 0; }

bool PageTest::enabled(int id) const { return IsWindowEnabled(control(id)) != FALSE; }

std::vector<std::string> PageTest::items(int id) const {
    std::vector<std::string> out;
    HWND c = control(id);
    LRESULT count = SendMessageA(c, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = SendMessageA(c, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string item(static_cast<size_t>(length) + 1, '\0');
        SendMessageA(c, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item[0]));
        item.resize(static_cast<size_t>(length));
        out.push_back(item);
    }
    return out;
}

int PageTest::selection() const {
    return static_cast<int>(SendMessageA(control(IDC_APP_TYPE), CB_GETCURSEL, 0, 0));
}

}  // namespace dialogtest
