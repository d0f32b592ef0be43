// A connection to the log server: connect to "host:port", send messages and
// read their replies. TCP_NODELAY is set so that a request never waits for a
// delayed acknowledgement.
#pragma once
#include <winsock2.h>

#include <string>
#include <vector>

#include "hooks/client/request.h"

namespace hookclient {

class LogClient {
public:
    LogClient();
    ~LogClient();
    LogClient(const LogClient &) = delete;
    LogClient &operator=(const LogClient &) = delete;

    // "host:port", host a name or a dotted address. Closes a previous
    // connection first. False with lastError() when no connection is made.
    bool connect(const std::string &address);
    bool connected() const { return socket_ != INVALID_SOCKET; }
    void close();

    // Receive timeout in milliseconds for the reads that follow (0: none,
    // the default).
    void setTimeout(int milliseconds);

    // Sends one message and reads its reply. False when the connection
    // fails or closes; the reply is then left alone.
    bool request(const std::string &type, const std::vector<Arg> &args, std::string *reply);

    // Lower steps, for tests that speak the protocol wrongly on purpose.
    bool sendBytes(const std::string &bytes);
    // Tells the server that nothing more will be sent (half close).
    void finishSending();
    bool readReply(std::string *reply);
    // True when the server closes the connection within the time, false on
    // a timeout or when data arrives instead.
    bool waitClosed(int milliseconds);

    const std::string &lastError() const { return error_; }

private:
    bool receiveExact(char *buffer, size_t size);
    bool fail(const std::string &what);

    bool winsock_ = false;
    SOCKET socket_ = INVALID_SOCKET;
    std::string error_;
};

// Splits "host:port"; false when either part is missing or the port is not
// a number from 1 to 65535.
bool splitAddress(const std::string &address, std::string *host, int *port);

}  // namespace hookclient
