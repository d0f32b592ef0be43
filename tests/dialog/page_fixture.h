// The start-recording page for real: mivjava.dll loaded afresh for each test
// (so that the page's module-level state starts anew), the page created from
// the DLL's own template IDD_START_RECORDING inside a host window, driven
// with the window messages of the host protocol and read back control by
// control. Settings live in the <root>\config\mivett.ini of a TempSuite.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "plugin/exports.h"
#include "tests/support/testsupport.h"

namespace dialogtest {

// Reads and writes the section "JavaVM:Options" of a settings file.
class Settings {
public:
    explicit Settings(std::string file) : file_(std::move(file)) {}
    const std::string &file() const { return file_; }
    void set(const char *key, const std::string &value) const;
    std::string get(const char *key) const;  // "" when missing
    bool has(const char *key) const;
    void remove(const char *key) const;
    // The values of history base + "_1" to "_8" up to the first empty one.
    std::vector<std::string> history(const char *base) const;

private:
    std::string file_;
};

// Opens the page and ends the test when that fails.
#define OPEN_PAGE() ASSERT_NO_FATAL_FAILURE(openPage())

class PageTest : public ::testing::Test {
protected:
    PageTest();
    ~PageTest() override;

    // Loads the DLL when needed and creates the page (the previous one is
    // destroyed first); the page's result slot is `slot`.
    void openPage();
    void loadDll();
    void closePage();
    void setVuserType(const char *type);

    // Host protocol: OK with the address of the acceptance flag, through the
    // page's own procedure so that its result is seen too.
    struct OkResult {
        INT_PTR result;
        int32_t accepted;
    };
    OkResult pressOk();
    // A selection change of the type list, as the list reports it.
    void selectType(int type);
    // Another notification of the type list (focus, drop-down, ...).
    void notifyTypeList(WORD code);

    HWND control(int id) const { return GetDlgItem(page_, id); }
    std::string text(int id) const;
    void setText(int id, const std::string &value) const;
    bool shown(int id) const;  // the control's own visible style
    bool enabled(int id) const;
    std::vector<std::string> items(int id) const;  // drop-down list entries
    int selection() const;                         // of IDC_APP_TYPE
    bool pageShown() const { return (GetWindowLongA(page_, GWL_STYLE) & WS_VISIBLE) != 0; }

    StartRecInfo *record() const { return static_cast<StartRecInfo *>(slot_); }
    std::string iniBytes() const { return testsupport::readFile(settings_.file()); }

    testsupport::TempSuite suite_;
    testsupport::UnattendedBoxes boxes_;
    Settings settings_;
    HMODULE dll_ = nullptr;
    DLGPROC procedure_ = nullptr;
    HWND host_ = nullptr;
    HWND page_ = nullptr;
    void *slot_ = nullptr;
};

}  // namespace dialogtest
