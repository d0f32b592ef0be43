// The four exports of logsrv32.dll. A handle is a positive number that names
// a running server in the table below; a stale or made-up handle names none,
// so every export is safe to call with it.
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "companion/logsrv32.h"
#include "suite/logsrv32/server.h"

namespace {

std::mutex g_lock;
std::map<intptr_t, std::unique_ptr<logsrv::Server>> g_servers;
intptr_t g_lastHandle = 0;

logsrv::Server *find(intptr_t handle) {
    std::lock_guard<std::mutex> hold(g_lock);
    auto it = g_servers.find(handle);
    return it == g_servers.end() ? nullptr : it->second.get();
}

}  // namespace

extern "C" {

intptr_t launchLogServer(int port, RecorderCallback callback) {
    try {
        std::unique_ptr<logsrv::Server> server;
        int rc = logsrv::Server::launch(port, callback, &server);
        if (rc != 0) return rc;
        std::lock_guard<std::mutex> hold(g_lock);
        intptr_t handle = ++g_lastHandle;
        g_servers.emplace(handle, std::move(server));
        return handle;
    } catch (const std::bad_alloc &) {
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

void shutdownLogServer(intptr_t handle) {
    std::unique_ptr<logsrv::Server> server;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        auto it = g_servers.find(handle);
        if (it == g_servers.end()) return;
        server = std::move(it->second);
        g_servers.erase(it);
    }
    server.reset();  // joins every thread of the server
}

}  // extern "C"
