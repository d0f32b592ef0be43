/*
 * Creates the application's process directly, optionally wrapping the creation in the spawnhook
 * interception loaded from a library. The add function runs before CreateProcessA and the remove
 * function after it, whatever the outcome. A failure goes to reportFailedLaunch with the
 * creation's error restored.
 */
#include "launch/launchprocess.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "companion/jvenvkit.h"
#include "companion/spawnhook.h"
#include "launch/launchfailure.h"
#include "launch/recstate.h"
#include "sink/log.h"
#include "win/handle.h"
#include "win/module.h"

namespace {

// spawnhook.dll's pair of functions, or nothing (with a line in the log).
struct Interception {
    SpawnhookAddFn add = nullptr;
    SpawnhookRemoveFn remove = nullptr;
};

Interception interception() {
    Interception i;
    // Loaded by name on first use and kept.
    win::Library library = win::Library::resident("spawnhook.dll");
    i.add = library.procAddress<SpawnhookAddFn>("SpawnhookAddCreateProcessSpawnhook");
    i.remove = library.procAddress<SpawnhookRemoveFn>("SpawnhookRemoveCreateProcessSpawnhook");
    if (!i.add || !i.remove) {
        logText("Warning: spawnhook.dll or its functions cannot be loaded; the application is launched without "
                "interception\n");
        // Both functions or neither: an add on its own would install an interception that nothing
        // removes.
        return Interception();
    }
    return i;
}

}  // namespace

int launchProcess() {
    RecordingState &rs = recordingState();
    Interception hook;
    if (rs.useSpawnHook) {
        hook = interception();
        if (hook.add && hook.add(L"netshim.dll") != 0) {
            logText("Warning: the interception of spawnhook.dll could not be set up for netshim.dll\n");
        }
    }
    if (char *bin = getQwBinDir()) {
        addToPath(bin);
        std::free(bin);
    }

    // CreateProcessA may write into its command line, so it gets a writable, null-terminated copy.
    std::vector<char> command(rs.launchCommandLine.text.begin(), rs.launchCommandLine.text.end());
    command.push_back('\0');
    // An unset or empty folder becomes null, so the child starts in this process's current folder.
    const char *dir = rs.launchWorkingDir.set && !rs.launchWorkingDir.text.empty()
                          ? rs.launchWorkingDir.text.c_str()
                          : nullptr;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    BOOL created = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE,
                                  CREATE_NEW_CONSOLE | CREATE_SEPARATE_WOW_VDM, nullptr, dir, &si, &pi);
    // Taken before remove runs, since remove may change the last error; it is restored below for
    // the report.
    DWORD error = GetLastError();
    if (hook.remove) hook.remove();
    if (created) {
        win::Handle process(pi.hProcess);
        win::Handle thread(pi.hThread);
        return 0;
    }
    SetLastError(error);
    reportFailedLaunch("LaunchProcess");
    return -1;
}
