// Shutdown: prompt despite silent clients, waits for a running callback, and
// no callback comes after it returned.
#include "tests/logsrv/logsrv_fixture.h"

#include <atomic>
#include <memory>
#include <thread>

#include "hooks/client/request.h"

namespace logsrvtest {
namespace {

using hookclient::encodeRequest;
using hookclient::LogClient;

// Two clients each send only the start of a frame and then go quiet. A third client's whole
// request must still be answered, and stopping the server must neither wait for the quiet two nor
// let their partial frames reach the callback.
TEST_F(LogServerTest, HalfSentFrameHoldsUpNeitherOthersNorShutdown) {
    std::string frame = encodeRequest("CODE", {std::string(100, 'a')});
    // The frame is over 100 bytes long, so its first 2 bytes and its first half are two different
    // cut points inside it, and neither is a complete request.
    const std::string halves[] = {frame.substr(0, 2), frame.substr(0, frame.size() / 2)};
    std::vector<std::unique_ptr<LogClient>> silent;
    for (const auto &part : halves) {
        silent.push_back(std::make_unique<LogClient>());
        ASSERT_TRUE(connect(*silent.back()));
        ASSERT_TRUE(silent.back()->sendBytes(part));
    }
    LogClient other;
    ASSERT_TRUE(connect(other));
    std::string reply;
    ASSERT_TRUE(other.request("CODE", {}, &reply)) << other.lastError();
    EXPECT_EQ(reply, "re:CODE");

    long long start = nowMicroseconds();
    stopServer();
    // Microseconds become milliseconds by integer division: 250400 µs gives 250 ms.
    long long tookMs = (nowMicroseconds() - start) / 1000;
    EXPECT_LT(tookMs, 1000) << "shutdown waited for the silent clients";
    for (auto &c : silent) EXPECT_TRUE(c->waitClosed(2000));
    EXPECT_TRUE(other.waitClosed(2000));
    // Only the third client's request was whole, so exactly one callback ran.
    EXPECT_EQ(callCount(), 1);
}

TEST_F(LogServerTest, ShutdownWaitsForARunningCallback) {
    LogClient client;
    ASSERT_TRUE(connect(client));
    ASSERT_TRUE(client.sendBytes(encodeRequest("SLEEP", {std::string("300")})));
    // Polls every 10 ms, at most 200 times (about 2 s), until the fixture reports that the
    // callback has begun. The assertion below fails the test if it never did.
    for (int i = 0; i < 200 && !insideCallback(); ++i) Sleep(10);
    ASSERT_TRUE(insideCallback());
    stopServer();
    EXPECT_FALSE(insideCallback()) << "shutdown returned while the callback ran";
}

TEST_F(LogServerTest, NoCallbackAfterShutdownReturned) {
    const int kClients = 8;
    std::atomic<int> connected{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        // Each thread repeats requests until one fails, which happens once the server has closed
        // its connection. Threads whose connect fails never count as connected.
        clients.emplace_back([&] {
            LogClient c;
            if (!c.connect(address_)) return;
            c.setTimeout(5000);
            ++connected;
            std::string reply;
            while (c.request("CODE", {std::string("busy")}, &reply)) {
            }
        });
    }
    // Waits up to about 2 s until all eight threads are connected and the callback has run at
    // least 200 times, so shutdown meets connections with requests in flight.
    for (int i = 0; i < 200 && (connected < kClients || callCount() < 200); ++i) Sleep(10);
    ASSERT_EQ(connected, kClients);
    stopServer();
    long atShutdown = callCount();
    EXPECT_GE(atShutdown, 200);
    for (auto &t : clients) t.join();  // each one ends when the server closes its connection
    // Gives any late callback time to show up in the count before the count is compared with the
    // value read just after shutdown returned.
    Sleep(200);
    EXPECT_EQ(callCount(), atShutdown);
}

TEST_F(LogServerTest, ShutdownReturnsPromptlyWhateverTheConnectionsAreDoing) {
    std::string frame = encodeRequest("CODE", {std::string(100, 'a')});
    // Each case opens count clients that send sent and then stay quiet, reading one reply first
    // when readReply is set. An empty sent sends nothing at all, so those clients never speak.
    const struct {
        const char *name;
        int count;
        std::string sent;  // then silent
        bool readReply;
    } cases[] = {
        {"just answered (a worker reads on)", 8, frame, true},
        {"silent", 200, "", false},
        {"in the middle of a frame", 40, frame.substr(0, 9), false},
    };
    std::vector<std::unique_ptr<LogClient>> clients;
    std::string reply;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.count; ++i) {
            clients.push_back(std::make_unique<LogClient>());
            ASSERT_TRUE(connect(*clients.back()));
            ASSERT_TRUE(clients.back()->sendBytes(c.sent));
            if (c.readReply) {
                ASSERT_TRUE(clients.back()->readReply(&reply)) << clients.back()->lastError();
            }
        }
    }
    // All 248 connections from the three cases are open here, and the timing covers only
    // stopServer.
    long long start = nowMicroseconds();
    stopServer();
    long long tookMs = (nowMicroseconds() - start) / 1000;
    EXPECT_LT(tookMs, 1000) << "shutdown took " << tookMs << " ms";
    for (auto &c : clients) EXPECT_TRUE(c->waitClosed(2000));
}

}  // namespace
}  // namespace logsrvtest
