/*
 * Runs the host's modal start-recording dialog with the plug-in's page embedded as a child dialog.
 * A Session on the caller's stack reaches the host procedure through the init parameter and is
 * kept in DWLP_USER for later messages. The host's OK and Cancel are passed on to the page, the
 * dialog's end code becomes the PageOutcome, and the record's address is read from the session's
 * slot only after the dialog has ended.
 */
#include "host/hostdialog.h"

#include <stdint.h>

#include "dialog/resource.h"
#include "host/hostres.h"

namespace host {
namespace {

// Posted rather than sent, so the automatic OK is handled only after WM_INITDIALOG has returned.
constexpr UINT kConfirmNow = WM_APP + 1;

struct Session {
    const Plugin *plugin;
    bool confirmAtOnce;
    HWND page = nullptr;
    void *slot = nullptr;  // the page puts the record's address here
};

Session *sessionOf(HWND dialog) { return reinterpret_cast<Session *>(GetWindowLongPtrA(dialog, DWLP_USER)); }

bool createPage(HWND dialog, Session &s) {
    s.page = CreateDialogParamA(s.plugin->module(), MAKEINTRESOURCEA(IDD_START_RECORDING), dialog,
                                s.plugin->pageProcedure(), reinterpret_cast<LPARAM>(&s.slot));
    if (!s.page) return false;
    // The page keeps its own size and is placed at the dialog's top-left corner, above the host's
    // controls.
    SetWindowPos(s.page, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    return true;
}

// The host confirms the page with the address of the acceptance flag.
bool confirm(Session &s) {
    int32_t accepted = 0;
    SendMessageA(s.page, WM_COMMAND, MAKEWPARAM(IDOK, 0), reinterpret_cast<LPARAM>(&accepted));
    // Only the value 1 counts as accepted; a page that leaves the flag alone refuses.
    return accepted == 1;
}

INT_PTR CALLBACK hostProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        Session *s = reinterpret_cast<Session *>(lParam);
        // Stored before the page is made, so that messages arriving during its creation find the
        // session.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        if (!createPage(dialog, *s)) {
            EndDialog(dialog, static_cast<INT_PTR>(PageOutcome::Failed));
            return TRUE;
        }
        if (s->confirmAtOnce) PostMessageA(dialog, kConfirmNow, 0, 0);
        // FALSE leaves the focus where the page put it.
        return FALSE;  // the page has set the focus
    }
    case kConfirmNow: {
        Session *s = sessionOf(dialog);
        EndDialog(dialog, static_cast<INT_PTR>(confirm(*s) ? PageOutcome::Accepted : PageOutcome::Refused));
        return TRUE;
    }
    case WM_COMMAND: {
        Session *s = sessionOf(dialog);
        // Commands before the session is stored or the page exists are left to the default
        // handling.
        if (!s || !s->page) return FALSE;
        if (LOWORD(wParam) == IDOK) {
            // A refused OK leaves the dialog open for the user to correct the page.
            if (confirm(*s)) EndDialog(dialog, static_cast<INT_PTR>(PageOutcome::Accepted));
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            SendMessageA(s->page, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            EndDialog(dialog, static_cast<INT_PTR>(PageOutcome::Cancelled));
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

PageResult runStartRecordingDialog(const Plugin &plugin, bool confirmAtOnce) {
    Session session{&plugin, confirmAtOnce};
    INT_PTR code = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HOST_START_RECORDING), nullptr,
                                   hostProcedure, reinterpret_cast<LPARAM>(&session));
    PageResult result;
    // -1 is DialogBoxParamA's failure; any other code is the value given to EndDialog.
    result.outcome = code == -1 ? PageOutcome::Failed : static_cast<PageOutcome>(code);
    // The record is taken only on Accepted; after Cancel or a refusal the slot is ignored.
    if (result.outcome == PageOutcome::Accepted) result.record = static_cast<StartRecInfo *>(session.slot);
    return result;
}

}  // namespace host
