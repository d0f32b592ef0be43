/*
 * Creates, configures and stops one server. launch checks its arguments and hands the server out
 * only when open succeeds; on failure the half-opened server is destroyed, and its destructor runs
 * stop. open binds a listener to the loopback address, makes it non-blocking, and starts the
 * polling thread last. stop sets stopping_ under the lock and wakes the workers and the poller,
 * then joins every thread before dropping the connections and the listener.
 */
#include "suite/logsrv32/server.h"

#include <process.h>

#include <new>

namespace logsrv {

int Server::launch(int port, RecorderCallback callback, std::unique_ptr<Server> *out) {
    if (port < 0 || port > 65535 || !callback) return LOGSRV_ERR_BAD_ARGUMENT;
    std::unique_ptr<Server> server(new (std::nothrow) Server);
    if (!server) return LOGSRV_ERR_RESOURCES;
    int rc = server->open(port, callback);
    if (rc == 0) *out = std::move(server);
    return rc;
}

int Server::open(int port, RecorderCallback callback) {
    if (!winsock_.ok()) return LOGSRV_ERR_WINSOCK;
    callback_ = callback;
    listener_.reset(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (!listener_.valid()) return LOGSRV_ERR_SOCKET;

    // No other socket may bind the port while the server holds it. Should the
    // option be refused, the plain bind that follows still reports a port
    // that another socket holds as busy.
    BOOL on = TRUE;
    setsockopt(listener_.get(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&on), sizeof on);

    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<u_short>(port));
    if (bind(listener_.get(), reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        int err = WSAGetLastError();
        return err == WSAEADDRINUSE || err == WSAEACCES ? LOGSRV_ERR_PORT_IN_USE : LOGSRV_ERR_BIND;
    }
    if (listen(listener_.get(), SOMAXCONN) != 0) return LOGSRV_ERR_LISTEN;
    // With port 0 the system picks a free port; getsockname reads back the one bound, which port()
    // and the address report.
    int len = sizeof addr;
    if (getsockname(listener_.get(), reinterpret_cast<sockaddr *>(&addr), &len) != 0) return LOGSRV_ERR_SOCKET;
    port_ = ntohs(addr.sin_port);
    address_ = "127.0.0.1:" + std::to_string(port_);

    // Memory for every worker handle is asked for here, so a lack of it fails the launch before
    // any thread runs.
    try {
        workers_.reserve(maxWorkerCount());
    } catch (const std::bad_alloc &) {
        return LOGSRV_ERR_RESOURCES;
    }
    u_long nonBlocking = 1;
    if (ioctlsocket(listener_.get(), FIONBIO, &nonBlocking) != 0 || !wakeup_.open()) return LOGSRV_ERR_SOCKET;
    // The stack size is only a reservation of 64 KB for the polling thread, which runs pollMain on
    // this server.
    uintptr_t h = _beginthreadex(nullptr, 64 * 1024, pollMain, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    pollThread_.reset(reinterpret_cast<HANDLE>(h));
    return pollThread_ ? 0 : LOGSRV_ERR_RESOURCES;
}

Server::~Server() { stop(); }

void Server::stop() {
    {
        Hold hold(lock_);
        stopping_ = true;
        workReady_.wakeAll();
    }
    wakeup_.signal();
    if (pollThread_) WaitForSingleObject(pollThread_.get(), INFINITE);
    // A worker in the callback finishes it; requests not yet taken are dropped.
    for (auto &w : workers_) WaitForSingleObject(w.get(), INFINITE);
    // Connections go only after all threads have ended, since the poller and the workers hold raw
    // Connection pointers.
    connections_.clear();
    listener_.reset();
}

void Server::setSecret(const char *secret, bool required) {
    auto next = std::make_shared<Secret>();
    if (secret) {
        next->set = true;
        next->value = secret;
        next->required = required;
    }
    Hold hold(lock_);
    // The Secret is replaced whole, so whoever still holds the old shared pointer keeps the old
    // values unchanged.
    secret_ = std::move(next);
}

void Server::setIdleTimeout(int milliseconds) {
    // The field is atomic, so no lock is needed; zero or less turns idle closing off.
    idleTimeoutMs_ = milliseconds;
    wakeup_.signal();  // the poll's wait is worked out again
}

}  // namespace logsrv
