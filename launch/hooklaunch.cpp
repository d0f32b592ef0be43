/*
 * Launches the application through autctl32. All three entry points are resolved first, then
 * called in a fixed order: TrapFuncInit, creation of the hook window, CommunicationInit with that
 * window, and finally LaunchAUT. LaunchAUT gets the command line and working directory held in the
 * recording state.
 */
#include "launch/hooklaunch.h"

#include <windows.h>

#include <cstdio>

#include "companion/autctl32.h"
#include "launch/hookwindow.h"
#include "launch/launchfailure.h"
#include "launch/recstate.h"
#include "settings/hostsettings.h"
#include "sink/log.h"
#include "win/module.h"

namespace {

struct Launcher {
    TrapFuncInitFn trap = nullptr;
    CommunicationInitFn communication = nullptr;
    LaunchAUTFn launch = nullptr;
};

// autctl32.dll, loaded by name on first use and kept.
Launcher launcher() {
    Launcher l;
    win::Library library = win::Library::resident("autctl32.dll");
    if (!library) return l;
    l.trap = library.procAddress<TrapFuncInitFn>("TrapFuncInit");
    l.communication = library.procAddress<CommunicationInitFn>("CommunicationInit");
    l.launch = library.procAddress<LaunchAUTFn>("LaunchAUT");
    return l;
}

}  // namespace

int launchThroughHookLibrary() {
    RecordingState &rs = recordingState();
    Launcher l = launcher();
    if (!l.trap || !l.communication || !l.launch) {
        DWORD error = GetLastError();
        logText("Error: autctl32.dll or its functions cannot be loaded\n");
        // A missing export may leave no error code, so ERROR_PROC_NOT_FOUND is set to give
        // reportFailedLaunch a non-zero error to show.
        SetLastError(error ? error : ERROR_PROC_NOT_FOUND);
        reportFailedLaunch("LaunchAUT");
        return -1;
    }
    l.trap("jvmshim.dll", hostSettingsPath().c_str(), 0);
    if (!createInspectorWindow()) {
        std::printf("Failed to init.\n");
        std::fflush(stdout);
    }
    // This runs even when the window could not be created; the launcher then gets whatever
    // hookWindow already held.
    l.communication(rs.hookWindow);
    int result = l.launch(rs.launchCommandLine.text.c_str(),
                          rs.launchWorkingDir.set ? rs.launchWorkingDir.text.c_str() : "");
    if (result < 0) reportFailedLaunch("LaunchAUT");
    return result;
}
