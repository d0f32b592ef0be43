#include "sink/logserver.h"

#include <windows.h>

#include "companion/logsrv32.h"
#include "core/state.h"
#include "settings/recorder.h"
#include "sink/handler.h"
#include "sink/hostcalls.h"
#include "sink/registry.h"
#include "sink/sections.h"
#include "win/module.h"
#include "win/secret.h"

namespace {

struct LogServerLibrary {
    launchLogServer_t launch = nullptr;
    getLogServerAddr_t address = nullptr;
    getLogServerPort_t port = nullptr;
    shutdownLogServer_t shutdown = nullptr;
    // Optional: an older library has neither; recording then goes on
    // without the secret and with the server's own idle rule.
    setLogServerSecret_t setSecret = nullptr;
    setLogServerIdleTimeout_t setIdleTimeout = nullptr;
};

LogServerLibrary &library() {
    static LogServerLibrary lib;
    return lib;
}

// Bytes of randomness in the recording's secret (64 hexadecimal digits).
constexpr size_t kSecretBytes = 32;

// Gives the running server the recording's secret and the idle time.
void configureServer(intptr_t handle) {
    const LogServerLibrary &lib = library();
    const RecorderSettings &settings = recorderSettings();
    PluginState &s = pluginState();
    s.logServerSecret = win::randomHex(kSecretBytes);
    if (s.logServerSecret.empty()) {
        writeSection("LOG", "Error : no secret for the hooks: the system's random generator failed\n");
    } else if (!lib.setSecret) {
        if (settings.authenticateHooks) {
            writeSection("LOG", "Error : AuthenticateHooks is set, but this logsrv32.dll cannot check the hooks' secret\n");
        }
    } else {
        lib.setSecret(handle, s.logServerSecret.c_str(), settings.authenticateHooks ? 1 : 0);
    }
    if (lib.setIdleTimeout) {
        int seconds = settings.hookIdleSeconds > 0 ? settings.hookIdleSeconds : 0;
        lib.setIdleTimeout(handle, seconds > 2000000 ? 2000000000 : seconds * 1000);
    }
}

}  // namespace

int loadLogServerLibrary() {
    win::Library module("logsrv32.dll");
    if (!module) return 0;
    LogServerLibrary lib;
    lib.launch = module.procAddress<launchLogServer_t>("launchLogServer");
    lib.address = module.procAddress<getLogServerAddr_t>("getLogServerAddr");
    lib.port = module.procAddress<getLogServerPort_t>("getLogServerPort");
    lib.shutdown = module.procAddress<shutdownLogServer_t>("shutdownLogServer");
    lib.setSecret = module.procAddress<setLogServerSecret_t>("setLogServerSecret");
    lib.setIdleTimeout = module.procAddress<setLogServerIdleTimeout_t>("setLogServerIdleTimeout");
    // A library without all four functions is treated as one that does not load.
    if (!lib.launch || !lib.address || !lib.port || !lib.shutdown) return 0;
    module.release();  // kept for the rest of the process
    library() = lib;
    return 1;
}

bool logServerRuns() { return pluginState().logServerHandle != 0; }

void startLogServer() {
    // A suite root that cannot be found is one line of the recording log.
    if (!readRecorderSettings()) writeSection("LOG", "set_jprops_data Cannot get QW Root.");
    createHandlerMutex();
    PluginState &s = pluginState();
    const LogServerLibrary &lib = library();
    if (!lib.launch) {
        s.logServerPort = 0;
        return;
    }
    startHostCalls();
    for (int i = 0; i < kLogServerPortCount; ++i) {
        intptr_t result = lib.launch(kFirstLogServerPort + i, handleRecorderMessage);
        if (result >= LOGSRV_ERR_LOWEST && result <= LOGSRV_ERR_PORT_IN_USE) continue;
        s.logServerHandle = result;
        s.logServerAddress = lib.address(result);
        s.logServerPort = lib.port(result);
        configureServer(result);
        return;
    }
    s.logServerPort = 0;
}

void stopLogServer() {
    PluginState &s = pluginState();
    if (library().shutdown && s.logServerHandle) library().shutdown(s.logServerHandle);
    s.logServerHandle = 0;
    // The address text belonged to the server that is gone: a later start
    // that finds no free port must not report it as its own.
    s.logServerAddress = nullptr;
    s.logServerSecret.clear();
    stopHostCalls();
    closeHandlerMutex();
    dropSectionKeys("IMPORTS");
    dropSectionKeys("VARS");
    dropSectionKeys("CALLBACK");
}
