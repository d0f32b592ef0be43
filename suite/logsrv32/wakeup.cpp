#include "suite/logsrv32/wakeup.h"

namespace logsrv {

bool Wakeup::open() {
    socket_.reset(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    if (!socket_.valid()) return false;
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof addr;
    u_long nonBlocking = 1;
    // Connected to its own address, it takes datagrams from itself only.
    return bind(socket_.get(), reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
           getsockname(socket_.get(), reinterpret_cast<sockaddr *>(&addr), &len) == 0 &&
           connect(socket_.get(), reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
           ioctlsocket(socket_.get(), FIONBIO, &nonBlocking) == 0;
}

void Wakeup::signal() {
    if (pending_.exchange(true)) return;
    char byte = 1;
    if (send(socket_.get(), &byte, 1, 0) != 1) pending_ = false;  // the poll's short timeout covers it
}

void Wakeup::drain() {
    pending_ = false;
    char bytes[64];
    while (recv(socket_.get(), bytes, sizeof bytes, 0) > 0) {
    }
}

}  // namespace logsrv
