/*
 * Client of a TCP log server. The object starts Winsock for its own lifetime, connects to a
 * "host:port" address over IPv4, sends encoded requests and reads length-prefixed replies. connect
 * must succeed before sending or receiving. Each failing call leaves a message in error_, most
 * with the Winsock error code. finishSending and waitClosed end a session by shutting the sending
 * side and waiting for the server to close.
 */
#include "hooks/client/logclient.h"

#include <ws2tcpip.h>

#include <cstdlib>

namespace hookclient {

// Splits at the last colon: "logs:8080" gives "logs" and 8080. ":80", "logs:", "logs:0",
// "logs:+80" and "logs:123456" are refused, and host and port are written only on success.
bool splitAddress(const std::string &address, std::string *host, int *port) {
    size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == address.size()) return false;
    std::string digits = address.substr(colon + 1);
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    int value = std::atoi(digits.c_str());
    if (value < 1 || value > 65535) return false;
    *host = address.substr(0, colon);
    *port = value;
    return true;
}

LogClient::LogClient() {
    WSADATA data;
    // Cleanup in the destructor runs only when this startup succeeded, keeping WSAStartup and
    // WSACleanup paired.
    winsock_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

LogClient::~LogClient() {
    close();
    if (winsock_) WSACleanup();
}

void LogClient::close() {
    // Resetting the handle makes a later call, as from the destructor, close nothing twice.
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    socket_ = INVALID_SOCKET;
}

bool LogClient::fail(const std::string &what) {
    // Takes the Winsock error code into the message.
    error_ = what + " (error " + std::to_string(WSAGetLastError()) + ")";
    return false;
}

bool LogClient::connect(const std::string &address) {
    // Any earlier connection is dropped first, so a failed connect leaves the client unconnected.
    close();
    if (!winsock_) return fail("Winsock could not be started");
    std::string host;
    int port = 0;
    if (!splitAddress(address, &host, &port)) {
        error_ = "not an address of the form host:port: \"" + address + "\"";
        return false;
    }
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return fail("cannot resolve " + host);
    // Tries each resolved address until one connects; sockets that fail to connect are closed at
    // once.
    for (addrinfo *a = found; a && socket_ == INVALID_SOCKET; a = a->ai_next) {
        SOCKET s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s == INVALID_SOCKET) continue;
        if (::connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0) {
            socket_ = s;
        } else {
            closesocket(s);
        }
    }
    freeaddrinfo(found);
    if (socket_ == INVALID_SOCKET) return fail("cannot connect to " + address);
    BOOL on = TRUE;
    // Turns off Nagle's delay so small requests go out at once; a failure here is ignored.
    setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&on), sizeof on);
    error_.clear();
    return true;
}

void LogClient::setTimeout(int milliseconds) {
    if (socket_ == INVALID_SOCKET) return;
    // Negative values become 0, which for SO_RCVTIMEO means no limit, so a receive then waits
    // indefinitely.
    DWORD ms = milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0;
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char *>(&ms), sizeof ms);
}

bool LogClient::sendBytes(const std::string &bytes) {
    if (socket_ == INVALID_SOCKET) return fail("not connected");
    size_t sent = 0;
    // send may take only part of the bytes, so the loop resumes from where it stopped.
    while (sent < bytes.size()) {
        int n = send(socket_, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n <= 0) return fail("send failed");
        sent += static_cast<size_t>(n);
    }
    return true;
}

void LogClient::finishSending() {
    // Only the sending side is shut, so replies can still be read while the server sees the end of
    // the requests.
    if (socket_ != INVALID_SOCKET) shutdown(socket_, SD_SEND);
}

bool LogClient::receiveExact(char *buffer, size_t size) {
    if (socket_ == INVALID_SOCKET) return fail("not connected");
    while (size > 0) {
        int n = recv(socket_, buffer, static_cast<int>(size), 0);
        // A close by the server before all bytes arrived gets its own message, apart from socket
        // errors.
        if (n == 0) {
            error_ = "the server closed the connection";
            return false;
        }
        if (n < 0) return fail("receive failed");
        buffer += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool LogClient::readReply(std::string *reply) {
    char header[4];
    if (!receiveExact(header, sizeof header)) return false;
    // The four header bytes, decoded by u32FromBytes, give the reply's length; a length of 0 gives
    // an empty reply without a second read.
    std::string bytes(u32FromBytes(header), '\0');
    if (!bytes.empty() && !receiveExact(&bytes[0], bytes.size())) return false;
    *reply = std::move(bytes);
    return true;
}

bool LogClient::request(const std::string &type, const std::vector<Arg> &args, std::string *reply) {
    // Nothing is read when the send fails, and `reply` is set only after the whole reply has
    // arrived.
    return sendBytes(encodeRequest(type, args)) && readReply(reply);
}

bool LogClient::waitClosed(int milliseconds) {
    if (socket_ == INVALID_SOCKET) return true;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket_, &readable);
    timeval limit = {milliseconds / 1000, (milliseconds % 1000) * 1000};
    // Winsock ignores select's first argument; 0 (timeout) and -1 (error) both count as not
    // closed.
    if (select(0, &readable, nullptr, nullptr, &limit) != 1) return false;  // timeout
    char byte;
    int n = recv(socket_, &byte, 1, 0);
    // A read of 0 bytes is the server's orderly close, and a socket error other than would-block
    // or timed-out counts as closed too. A received data byte is consumed and counts as not
    // closed.
    return n == 0 || (n < 0 && WSAGetLastError() != WSAEWOULDBLOCK && WSAGetLastError() != WSAETIMEDOUT);
}

}  // namespace hookclient
