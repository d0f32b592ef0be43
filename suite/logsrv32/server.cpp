#include "suite/logsrv32/server.h"

#include <process.h>

#include <exception>
#include <new>

#include "suite/logsrv32/connection.h"

namespace logsrv {
namespace {

// Address space reserved for each thread's stack; the callback runs on the
// connection threads, so this is generous.
const unsigned kThreadStack = 512 * 1024;
const DWORD kAcceptRecheckMs = 100;

HANDLE startThread(unsigned(__stdcall *main)(void *), void *arg) {
    uintptr_t h = _beginthreadex(nullptr, kThreadStack, main, arg, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    return reinterpret_cast<HANDLE>(h);
}

void setNoDelay(SOCKET s) {
    BOOL on = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&on), sizeof on);
}

}  // namespace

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
    int len = sizeof addr;
    if (getsockname(listener_.get(), reinterpret_cast<sockaddr *>(&addr), &len) != 0) return LOGSRV_ERR_SOCKET;
    port_ = ntohs(addr.sin_port);
    address_ = "127.0.0.1:" + std::to_string(port_);

    acceptEvent_.reset(WSACreateEvent());
    stop_.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!acceptEvent_ || !stop_) return LOGSRV_ERR_RESOURCES;
    if (WSAEventSelect(listener_.get(), acceptEvent_.get(), FD_ACCEPT) != 0) return LOGSRV_ERR_SOCKET;
    acceptThread_.reset(startThread(acceptMain, this));
    return acceptThread_ ? 0 : LOGSRV_ERR_RESOURCES;
}

Server::~Server() {
    stopping_ = true;
    if (stop_) SetEvent(stop_.get());
    if (acceptThread_) WaitForSingleObject(acceptThread_.get(), INFINITE);
    listener_.reset();
    for (auto &c : connections_) WaitForSingleObject(c->thread.get(), INFINITE);
    connections_.clear();
}

unsigned __stdcall Server::acceptMain(void *self) {
    static_cast<Server *>(self)->acceptLoop();
    return 0;
}

void Server::acceptLoop() {
    HANDLE handles[2] = {stop_.get(), acceptEvent_.get()};
    for (;;) {
        // Wine now and then drops an FD_ACCEPT event; looking for waiting
        // connections after a while anyway turns a lost event into a short
        // delay instead of a client that is never served.
        DWORD r = WaitForMultipleObjects(2, handles, FALSE, kAcceptRecheckMs);
        if (r != WAIT_OBJECT_0 + 1 && r != WAIT_TIMEOUT) return;  // stopped, or the wait failed
        WSANETWORKEVENTS events;
        WSAEnumNetworkEvents(listener_.get(), acceptEvent_.get(), &events);
        reapFinished();
        acceptPending();
    }
}

void Server::acceptPending() {
    for (;;) {
        Socket s(accept(listener_.get(), nullptr, nullptr));
        if (!s.valid()) {
            if (WSAGetLastError() == WSAECONNRESET) continue;  // that client already left
            return;  // WSAEWOULDBLOCK: nothing more is waiting
        }
        if (connections_.size() >= LOGSRV_MAX_CONNECTIONS) continue;  // closed at once
        setNoDelay(s.get());
        try {
            auto c = std::make_unique<Connection>(std::move(s), this);
            if (!c->io.ok()) continue;
            connections_.push_back(std::move(c));
        } catch (const std::bad_alloc &) {
            continue;
        }
        Connection *c = connections_.back().get();
        c->thread.reset(startThread(connectionMain, c));
        if (!c->thread) connections_.pop_back();
    }
}

unsigned __stdcall Server::connectionMain(void *arg) {
    auto *c = static_cast<Connection *>(arg);
    try {
        serveConnection(c->io, c->server->callback_, c->server->stopping_);
    } catch (const std::exception &) {
        // Out of memory for a frame: this connection ends, the host goes on.
    }
    c->io.close();
    c->finished = true;
    return 0;
}

void Server::reapFinished() {
    for (auto it = connections_.begin(); it != connections_.end();) {
        if ((*it)->finished) {
            WaitForSingleObject((*it)->thread.get(), INFINITE);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace logsrv
