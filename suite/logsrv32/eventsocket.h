// Blocking-style reads and writes on a socket in event-select mode that give
// up as soon as a stop event is signalled, so that a silent peer never holds
// up the server's shutdown.
#pragma once
#include <winsock2.h>

#include <cstddef>

#include "suite/logsrv32/socket.h"
#include "win/handle.h"

namespace logsrv {

class EventSocket {
public:
    // Takes the socket and ties it to an event of its own (this also makes it
    // non-blocking). `stop` is not owned and must outlive the object.
    EventSocket(Socket socket, HANDLE stop);
    bool ok() const { return ok_; }

    // False when the peer closed, on a socket error, or when stopped.
    bool readExact(char *buffer, size_t size);
    bool writeAll(const char *buffer, size_t size);
    void close() { socket_.reset(); }

private:
    bool waitForEvent();

    Socket socket_;
    win::Handle event_;
    HANDLE stop_;
    bool ok_ = false;
};

}  // namespace logsrv
