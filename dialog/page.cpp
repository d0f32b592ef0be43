// The start-recording page: the dialog procedure that the host calls for the
// page built from the template IDD_START_RECORDING.
#include <windows.h>

#include "dialog/apptypes.h"
#include "dialog/browse.h"
#include "dialog/browsers.h"
#include "dialog/confirm.h"
#include "dialog/page.h"
#include "dialog/pagesettings.h"
#include "dialog/pagestate.h"
#include "dialog/refresh.h"
#include "dialog/resource.h"
#include "dialog/texts.h"

namespace dialog {
namespace {

// Sets up the page on WM_INITDIALOG in a needed order. Controls are looked up first, since every
// later step goes through them. The type list is filled before the saved settings select an entry.
// `initialised` stays false until the end, so refreshApplicationField keeps the texts that
// loadPageSettings has just set.
void startPage(HWND page, LPARAM resultSlot) {
    PageState &st = pageState();
    st.initialised = false;
    st.applicationCtl = GetDlgItem(page, IDC_APPLICATION);
    st.workingDirCtl = GetDlgItem(page, IDC_WORKING_DIR);
    st.appLabelCtl = GetDlgItem(page, IDC_APP_LABEL);
    st.browseAppCtl = GetDlgItem(page, IDC_BROWSE_APP);
    st.dirLabelCtl = GetDlgItem(page, IDC_DIR_LABEL);
    st.paramsLabelCtl = GetDlgItem(page, IDC_PARAMS_LABEL);
    st.paramsCtl = GetDlgItem(page, IDC_PARAMS);
    st.urlCtl = GetDlgItem(page, IDC_URL);

    // On systems with double-byte character sets, the four text fields get the default GUI font.
    if (GetSystemMetrics(SM_DBCSENABLED)) {
        HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
        for (HWND box : {st.applicationCtl, st.workingDirCtl, st.paramsCtl, st.urlCtl}) {
            SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
    }

    // The host passes the record's destination as the WM_INITDIALOG parameter; when it is null,
    // confirmPage frees the record itself.
    st.resultSlot = reinterpret_cast<void **>(resultSlot);
    detectBrowsers();

    HWND types = GetDlgItem(page, IDC_APP_TYPE);
    for (UINT id = IDS_TYPE_FIRST; id < IDS_TYPE_FIRST + kAppTypeCount; ++id) {
        SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(loadText(id).c_str()));
    }
    // Type 0 is the default; loadPageSettings replaces it with a saved type.
    SendMessageA(types, CB_SETCURSEL, 0, 0);

    loadPageSettings(page);
    applyVisibility(page, selectedType(page));
    refreshApplicationField(page);
    SetFocus(st.applicationCtl);
    st.initialised = true;
}

INT_PTR command(HWND page, WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    // OK returns confirmPage's result; lParam is taken as the address of the optional acceptance
    // flag.
    if (id == IDOK && code == 0) return confirmPage(page, reinterpret_cast<int32_t *>(lParam));
    if (id == IDCANCEL && code == 0) {
        EndDialog(page, 0);
    } else if (id == IDC_BROWSE_APP && code == 0) {
        browseApplication(page);
    } else if (id == IDC_BROWSE_DIR && code == 0) {
        browseWorkingDir(page);
    } else if (id == IDC_APP_TYPE) {
        if (code == CBN_SELCHANGE && reinterpret_cast<HWND>(lParam) == GetDlgItem(page, IDC_APP_TYPE)) {
            applyVisibility(page, selectedType(page));
        }
        refreshApplicationField(page);
    }
    return 0;
}

}  // namespace

INT_PTR startRecordingPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        startPage(page, lParam);
        // Returning 0 from WM_INITDIALOG keeps the focus that startPage set with SetFocus.
        return 0;
    case WM_COMMAND:
        return command(page, wParam, lParam);
    // Unhandled messages return 0, leaving them to the dialog manager's default processing.
    default:
        return 0;
    }
}

}  // namespace dialog
