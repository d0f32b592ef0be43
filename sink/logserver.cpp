#include "sink/logserver.h"

#include <windows.h>

#include "companion/logsrv32.h"
#include "core/state.h"
#include "sink/handler.h"
#include "sink/registry.h"
#include "sink/sections.h"
#include "settings/recorder.h"
#include "win/module.h"

namespace {

struct LogServerLibrary {
    launchLogServer_t launch = nullptr;
    getLogServerAddr_t address = nullptr;
    getLogServerPort_t port = nullptr;
    shutdownLogServer_t shutdown = nullptr;
};

LogServerLibrary &library() {
    static LogServerLibrary lib;
    return lib;
}

}  // namespace

int loadLogServerLibrary() {
    HMODULE module = LoadLibraryA("logsrv32.dll");
    if (!module) return 0;
    LogServerLibrary lib;
    lib.launch = win::procAddress<launchLogServer_t>(module, "launchLogServer");
    lib.address = win::procAddress<getLogServerAddr_t>(module, "getLogServerAddr");
    lib.port = win::procAddress<getLogServerPort_t>(module, "getLogServerPort");
    lib.shutdown = win::procAddress<shutdownLogServer_t>(module, "shutdownLogServer");
    // A library without all four functions is treated as one that does not load.
    if (!lib.launch || !lib.address || !lib.port || !lib.shutdown) {
        FreeLibrary(module);
        return 0;
    }
    library() = lib;
    return 1;
}

void startLogServer() {
    // The entry keeps the recording log's established wording for a suite
    // root that cannot be found.
    if (!readRecorderSettings()) writeSection("LOG", "set_jprops_data Cannot get QW Root.");
    createHandlerMutex();
    PluginState &s = pluginState();
    const LogServerLibrary &lib = library();
    if (!lib.launch) {
        s.logServerPort = 0;
        return;
    }
    for (int i = 0; i < kLogServerPortCount; ++i) {
        intptr_t result = lib.launch(kFirstLogServerPort + i, handleRecorderMessage);
        if (result >= -9 && result <= -1) continue;
        s.logServerHandle = result;
        s.logServerAddress = lib.address(result);
        s.logServerPort = lib.port(result);
        return;
    }
    s.logServerPort = 0;
}

void stopLogServer() {
    PluginState &s = pluginState();
    if (library().shutdown) library().shutdown(s.logServerHandle);
    // The address text belonged to the server that is gone: a later start
    // that finds no free port must not report it as its own.
    s.logServerAddress = nullptr;
    closeHandlerMutex();
    dropSectionKeys("IMPORTS");
    dropSectionKeys("VARS");
    dropSectionKeys("CALLBACK");
}
