// One running log server: a listening socket on 127.0.0.1, an accepting
// thread, and one thread per connection.
#pragma once
#include <winsock2.h>

#include <atomic>
#include <list>
#include <memory>
#include <string>

#include "companion/logsrv32.h"
#include "suite/logsrv32/eventsocket.h"
#include "suite/logsrv32/socket.h"
#include "win/handle.h"

namespace logsrv {

class Server {
public:
    // Starts a server; yields 0 and the server, or a LOGSRV_ERR_ code.
    static int launch(int port, RecorderCallback callback, std::unique_ptr<Server> *out);
    // Stops accepting, ends every connection and joins every thread.
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    const std::string &address() const { return address_; }
    int port() const { return port_; }

private:
    struct Connection {
        Connection(Socket socket, Server *server)
            : io(std::move(socket), server->stop_.get(), &server->stopping_), server(server) {}
        EventSocket io;
        Server *server;
        win::Handle thread;
        std::atomic<bool> finished{false};
    };

    Server() = default;
    int open(int port, RecorderCallback callback);
    static unsigned __stdcall acceptMain(void *self);
    static unsigned __stdcall connectionMain(void *connection);
    void acceptLoop();
    void acceptPending();
    void reapFinished();

    WinsockSession winsock_;  // first in, last out
    RecorderCallback callback_ = nullptr;
    Socket listener_;
    win::Handle acceptEvent_;
    win::Handle stop_;                    // signalled at shutdown, for the waits
    std::atomic<bool> stopping_{false};   // set just before, for cheap checks
    win::Handle acceptThread_;
    std::list<std::unique_ptr<Connection>> connections_;  // touched by the accepting thread only
    std::string address_;
    int port_ = 0;
};

}  // namespace logsrv
