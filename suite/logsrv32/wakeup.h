// Wakes the thread that waits in WSAPoll: a UDP socket on 127.0.0.1
// connected to itself, which becomes readable when signalled.
#pragma once
#include <winsock2.h>

#include <atomic>

#include "suite/logsrv32/socket.h"

namespace logsrv {

class Wakeup {
public:
    // False when no socket could be set up (Winsock must be started).
    bool open();
    SOCKET socket() const { return socket_.get(); }
    // Any thread: the waiting thread's next (or current) poll returns.
    void signal();
    // The waiting thread, when the socket is readable: takes the signals.
    void drain();

private:
    Socket socket_;
    std::atomic<bool> pending_{false};  // a byte is on its way: no need for another
};

}  // namespace logsrv
