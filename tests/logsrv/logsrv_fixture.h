// Shared pieces of the log server tests: the DLL's imports, a recording
// callback, a fixture that owns one running server, and socket helpers.
#pragma once
#include <winsock2.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "companion/logsrv32.h"
#include "hooks/client/logclient.h"

extern "C" {
__declspec(dllimport) intptr_t launchLogServer(int port, RecorderCallback callback);
__declspec(dllimport) const char *getLogServerAddr(intptr_t handle);
__declspec(dllimport) int getLogServerPort(intptr_t handle);
__declspec(dllimport) void shutdownLogServer(intptr_t handle);
}

namespace logsrvtest {

using hookclient::Arg;

// What the callback saw of one message.
struct Seen {
    std::string type;
    short count = 0;
    bool argsPointerSet = false;
    std::vector<Arg> args;  // the first max(count, 0) entries
    bool replyZeroed = false;       // every byte of the reply buffer was 0
    int initialReplyLength = -1;
};

// The callback every test server uses. It records each message and replies:
//   "SETLEN" n : fills the whole reply buffer with 'x', sets the length to n
//   "BYTES" b  : replies with b, a NUL byte, and b again
//   "SLEEP" ms : stays inside the callback for ms milliseconds, replies "slept"
//   "GATE"     : waits until the gate is opened (at most 20 s), replies "passed"
//   any other  : replies "re:" followed by the type
int recordingCallback(RecorderMessage *message, char *reply, int *replyLength);
void resetRecorder();
std::vector<Seen> recorded();
long callCount();
bool insideCallback();  // a "SLEEP" callback is running
void closeGate();
void openGate();

// The exports that came with the secret and the idle timeout, looked up by
// name so that the tests also run against a library without them (which
// then fail those tests instead of not loading).
int setSecret(intptr_t handle, const char *secret, int required);
int setIdleTimeout(intptr_t handle, int milliseconds);

// One server on a free port, shut down at the end of the test.
class LogServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void startServer();
    void stopServer();
    // A client connected to the server, with a 5 s receive timeout.
    bool connect(hookclient::LogClient &client);
    // The server still answers `bystander` and a new connection.
    void expectStillServing(hookclient::LogClient &bystander);

    intptr_t handle_ = 0;
    std::string address_;
    int port_ = 0;
};

// A TCP socket of the test's own, closed when the object goes.
class TestSocket {
public:
    TestSocket();
    ~TestSocket();
    TestSocket(const TestSocket &) = delete;
    TestSocket &operator=(const TestSocket &) = delete;
    SOCKET get() const { return s_; }
    // Winsock error of the bind, 0 on success. `loopback` false: INADDR_ANY.
    int bindTo(bool loopback, int port);
    int boundPort() const;

private:
    SOCKET s_;
};

// A port on 127.0.0.1 that nothing listened on a moment ago.
int unusedPort();

long long nowMicroseconds();

}  // namespace logsrvtest
