/*
 * Creates and destroys the hidden window of hook-library mode. createInspectorWindow registers the
 * HookJVMWnd class and stores the window in the shared recording state, and destroyHookWindow
 * undoes both. A destroy is needed before the class can be registered again.
 */
#include "launch/hookwindow.h"

#include <windows.h>

#include <string>

#include "companion/jvenvkit.h"
#include "launch/recstate.h"
#include "sink/log.h"

namespace {

const char kClassName[] = "HookJVMWnd";

// Every message returns 1 and never reaches DefWindowProc. The window exists only as a handle to
// hand to the launcher.
LRESULT CALLBACK hookWindowProcedure(HWND, UINT, WPARAM, LPARAM) { return 1; }

void logFailure() {
    logText("Error failed to CreateInspectorWindow. System error is  " + systemErrorText(GetLastError()) + " ");
}

}  // namespace

int createInspectorWindow() {
    WNDCLASSA wc = {};
    wc.style = 0;
    wc.lpfnWndProc = hookWindowProcedure;
    wc.hInstance = nullptr;
    wc.lpszClassName = kClassName;
    if (!RegisterClassA(&wc)) {
        logFailure();
        return 0;
    }
    HWND window = CreateWindowExA(0, kClassName, "Hook JVM Window", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr,
                                  nullptr, nullptr, nullptr);
    if (!window) {
        logFailure();
        // The class is unregistered here so that a later start can register it again.
        UnregisterClassA(kClassName, nullptr);
        return 0;
    }
    recordingState().hookWindow = window;
    return 1;
}

void destroyHookWindow() {
    RecordingState &rs = recordingState();
    if (!rs.hookWindow) return;
    DestroyWindow(rs.hookWindow);
    rs.hookWindow = nullptr;
    UnregisterClassA(kClassName, nullptr);
}
