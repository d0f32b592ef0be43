// One client connection of the log server: read a request frame, hand the
// message to the callback, send one reply frame; repeat until the peer
// closes, a frame is refused, or the server stops.
#pragma once
#include <windows.h>

#include <atomic>

#include "companion/logsrv32.h"
#include "suite/logsrv32/eventsocket.h"

namespace logsrv {

// Returns when the connection is over; the socket is left to the caller.
// The callback is not called once `stopping` is set.
void serveConnection(EventSocket &io, RecorderCallback callback, const std::atomic<bool> &stopping);

}  // namespace logsrv
