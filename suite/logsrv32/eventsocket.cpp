#include "suite/logsrv32/eventsocket.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace logsrv {
namespace {

// Should a network event get lost (Wine has been seen to drop some), the
// caller retries its recv or send after this long instead of waiting forever.
const DWORD kRecheckMs = 250;
// Bytes a connection reads ahead at most: one recv usually takes a whole
// small frame.
const size_t kReadAhead = 16 * 1024;

}  // namespace

EventSocket::EventSocket(Socket socket, HANDLE stop, const std::atomic<bool> *stopping)
    : socket_(std::move(socket)), event_(WSACreateEvent()), stop_(stop), stopping_(stopping), ahead_(kReadAhead) {
    ok_ = socket_.valid() && event_.valid() &&
          WSAEventSelect(socket_.get(), event_.get(), FD_READ | FD_WRITE | FD_CLOSE) == 0;
}

bool EventSocket::waitForEvent() {
    HANDLE handles[2] = {stop_, event_.get()};
    DWORD r = WaitForMultipleObjects(2, handles, FALSE, kRecheckMs);
    if (r == WAIT_TIMEOUT) return true;
    if (r != WAIT_OBJECT_0 + 1) return false;  // stopped, or the wait failed
    WSANETWORKEVENTS events;
    // Resets the event; the caller retries its recv or send either way.
    return WSAEnumNetworkEvents(socket_.get(), event_.get(), &events) == 0;
}

int EventSocket::receive(char *buffer, size_t size) {
    int chunk = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    for (;;) {
        if (*stopping_) return -1;
        int n = recv(socket_.get(), buffer, chunk, 0);
        if (n >= 0) return n;
        if (WSAGetLastError() != WSAEWOULDBLOCK || !waitForEvent()) return -1;
    }
}

bool EventSocket::readExact(char *buffer, size_t size) {
    while (size > 0) {
        if (aheadPos_ < aheadEnd_) {
            size_t n = std::min(size, aheadEnd_ - aheadPos_);
            std::memcpy(buffer, ahead_.data() + aheadPos_, n);
            aheadPos_ += n;
            buffer += n;
            size -= n;
            continue;
        }
        // Big reads go straight to the caller; small ones take what has come.
        bool direct = size >= ahead_.size();
        int n = direct ? receive(buffer, size) : receive(ahead_.data(), ahead_.size());
        if (n <= 0) return false;
        if (direct) {
            buffer += n;
            size -= static_cast<size_t>(n);
        } else {
            aheadPos_ = 0;
            aheadEnd_ = static_cast<size_t>(n);
        }
    }
    return true;
}

bool EventSocket::writeAll(const char *buffer, size_t size) {
    while (size > 0) {
        if (*stopping_) return false;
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
