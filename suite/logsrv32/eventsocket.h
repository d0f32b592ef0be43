// Blocking-style reads and writes on a socket in event-select mode that give
// up as soon as a stop event is signalled, so that a silent peer never holds
// up the server's shutdown.
#pragma once
#include <winsock2.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "suite/logsrv32/socket.h"
#include "win/handle.h"

namespace logsrv {

class EventSocket {
public:
    // Takes the socket and ties it to an event of its own (this also makes it
    // non-blocking). `stopping` is set before `stop` is signalled; both are
    // not owned and must outlive the object.
    EventSocket(Socket socket, HANDLE stop, const std::atomic<bool> *stopping);
    bool ok() const { return ok_; }

    // False when the peer closed, on a socket error, or when stopped.
    // Reads ahead: bytes beyond `size` that have already arrived are kept
    // for the next call.
    bool readExact(char *buffer, size_t size);
    bool writeAll(const char *buffer, size_t size);
    void close() { socket_.reset(); }

private:
    bool waitForEvent();
    // One recv into `buffer`; 0 when the peer closed, -1 on failure or stop.
    int receive(char *buffer, size_t size);

    Socket socket_;
    win::Handle event_;
    HANDLE stop_;
    const std::atomic<bool> *stopping_;
    std::vector<char> ahead_;  // bytes read ahead: [aheadPos_, aheadEnd_)
    size_t aheadPos_ = 0, aheadEnd_ = 0;
    bool ok_ = false;
};

}  // namespace logsrv
