// Owner of a Winsock socket, closed with closesocket.
#pragma once
#include <winsock2.h>

#include <utility>

namespace logsrv {

class Socket {
public:
    Socket() = default;
    explicit Socket(SOCKET s) : s_(s) {}
    ~Socket() { reset(); }
    Socket(Socket &&o) noexcept : s_(std::exchange(o.s_, INVALID_SOCKET)) {}
    Socket &operator=(Socket &&o) noexcept {
        if (this != &o) { reset(); s_ = std::exchange(o.s_, INVALID_SOCKET); }
        return *this;
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    SOCKET get() const { return s_; }
    bool valid() const { return s_ != INVALID_SOCKET; }
    void reset(SOCKET s = INVALID_SOCKET) {
        if (valid()) closesocket(s_);
        s_ = s;
    }

private:
    SOCKET s_ = INVALID_SOCKET;
};

// Winsock started for the object's lifetime (WSAStartup / WSACleanup).
class WinsockSession {
public:
    WinsockSession() {
        WSADATA data;
        ok_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockSession() { if (ok_) WSACleanup(); }
    WinsockSession(const WinsockSession &) = delete;
    WinsockSession &operator=(const WinsockSession &) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

}  // namespace logsrv
