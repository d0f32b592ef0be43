// The exports of logsrv32.dll. A handle is a positive number that names a
// running server in the table below; a stale or made-up handle names none,
// so every export is safe to call with it.
//
// The table is never destroyed: a server still running when the process
// exits is simply abandoned, so that no destructor run at exit (nor
// DllMain) waits for a thread, which would hang an exit made from one of
// those threads.
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "companion/logsrv32.h"
#include "suite/logsrv32/server.h"

namespace {

struct Servers {
    std::mutex lock;
    std::map<intptr_t, std::unique_ptr<logsrv::Server>> byHandle;
    intptr_t lastHandle = 0;
};

Servers &servers() {
    static Servers *table = new Servers;
    return *table;
}

logsrv::Server *find(intptr_t handle) {
    std::lock_guard<std::mutex> hold(servers().lock);
    auto it = servers().byHandle.find(handle);
    return it == servers().byHandle.end() ? nullptr : it->second.get();
}

}  // namespace

extern "C" {

intptr_t launchLogServer(int port, RecorderCallback callback) {
    try {
        std::unique_ptr<logsrv::Server> server;
        int rc = logsrv::Server::launch(port, callback, &server);
        if (rc != 0) return rc;
        std::lock_guard<std::mutex> hold(servers().lock);
        intptr_t handle = ++servers().lastHandle;
        servers().byHandle.emplace(handle, std::move(server));
        return handle;
    } catch (...) {
        return LOGSRV_ERR_RESOURCES;
    }
}

const char *getLogServerAddr(intptr_t handle) {
    logsrv::Server *server = find(handle);
    return server ? server->address().c_str() : nullptr;
}

int getLogServerPort(intptr_t handle) {
    logsrv::Server *server = find(handle);
    return server ? server->port() : 0;
}

int setLogServerSecret(intptr_t handle, const char *secret, int required) {
    try {
        std::lock_guard<std::mutex> hold(servers().lock);
        auto it = servers().byHandle.find(handle);
        if (it == servers().byHandle.end()) return -1;
        it->second->setSecret(secret, required != 0);
        return 0;
    } catch (...) {
        return -1;
    }
}

int setLogServerIdleTimeout(intptr_t handle, int milliseconds) {
    std::lock_guard<std::mutex> hold(servers().lock);
    auto it = servers().byHandle.find(handle);
    if (it == servers().byHandle.end()) return -1;
    it->second->setIdleTimeout(milliseconds);
    return 0;
}

void shutdownLogServer(intptr_t handle) {
    std::unique_ptr<logsrv::Server> server;
    {
        std::lock_guard<std::mutex> hold(servers().lock);
        auto it = servers().byHandle.find(handle);
        if (it == servers().byHandle.end()) return;
        server = std::move(it->second);
        servers().byHandle.erase(it);
    }
    server.reset();  // joins every thread of the server
}

}  // extern "C"
