#include "suite/logsrv32/eventsocket.h"

#include <climits>

namespace logsrv {

EventSocket::EventSocket(Socket socket, HANDLE stop)
    : socket_(std::move(socket)), event_(WSACreateEvent()), stop_(stop) {
    ok_ = socket_.valid() && event_.valid() &&
          WSAEventSelect(socket_.get(), event_.get(), FD_READ | FD_WRITE | FD_CLOSE) == 0;
}

namespace {

// Should a network event get lost (Wine has been seen to drop some), the
// caller retries its recv or send after this long instead of waiting forever.
const DWORD kRecheckMs = 250;

}  // namespace

bool EventSocket::waitForEvent() {
    HANDLE handles[2] = {stop_, event_.get()};
    DWORD r = WaitForMultipleObjects(2, handles, FALSE, kRecheckMs);
    if (r == WAIT_TIMEOUT) return true;
    if (r != WAIT_OBJECT_0 + 1) return false;  // stopped, or the wait failed
    WSANETWORKEVENTS events;
    // Resets the event; the caller retries its recv or send either way.
    return WSAEnumNetworkEvents(socket_.get(), event_.get(), &events) == 0;
}

bool EventSocket::readExact(char *buffer, size_t size) {
    while (size > 0) {
        if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) return false;
        int chunk = size > INT_MAX ? INT_MAX : static_cast<int>(size);
        int n = recv(socket_.get(), buffer, chunk, 0);
        if (n > 0) {
            buffer += n;
            size -= static_cast<size_t>(n);
        } else if (n == 0 || WSAGetLastError() != WSAEWOULDBLOCK || !waitForEvent()) {
            return false;
        }
    }
    return true;
}

bool EventSocket::writeAll(const char *buffer, size_t size) {
    while (size > 0) {
        if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) return false;
        int chunk = size > INT_MAX ? INT_MAX : static_cast<int>(size);
        int n = send(socket_.get(), buffer, chunk, 0);
        if (n > 0) {
            buffer += n;
            size -= static_cast<size_t>(n);
        } else if (n == 0 || WSAGetLastError() != WSAEWOULDBLOCK || !waitForEvent()) {
            return false;
        }
    }
    return true;
}

}  // namespace logsrv
