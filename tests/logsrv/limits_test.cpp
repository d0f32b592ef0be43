// Peers that hold on to the server: a full connection table, frames that
// are announced and never sent, silent connections.
#include "tests/logsrv/logsrv_fixture.h"

#include <atomic>
#include <memory>
#include <thread>

#include "hooks/client/request.h"
#include "tests/logsrv/procmemory.h"

namespace logsrvtest {
namespace {

using hookclient::LogClient;
using Clients = std::vector<std::unique_ptr<LogClient>>;

const char kSecret[] = "5be1d0c7a9e2";

TEST_F(LogServerTest, FullTableDropsTheLongestSilentConnectionForANewHook) {
    const struct {
        const char *name;
        bool secret;          // the recording has a secret (not required)
        int strangerAt;       // this one of the held connections did not present it (-1: none)
        int droppedAt;        // the one expected to go
    } cases[] = {
        {"oldest silent goes", false, -1, 0},
        {"one that did not present the secret goes first", true, 200, 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        stopServer();
        startServer();
        if (c.secret) {
            ASSERT_EQ(setSecret(handle_, kSecret, 0), 0);
        }
        // Every place taken by a connection served once and silent since.
        Clients held;
        std::string reply;
        for (int i = 0; i < LOGSRV_MAX_CONNECTIONS; ++i) {
            held.push_back(std::make_unique<LogClient>());
            ASSERT_TRUE(connect(*held.back()));
            if (c.secret && i != c.strangerAt) {
                ASSERT_TRUE(held.back()->request("AUTH", {std::string(kSecret)}, &reply));
            }
            ASSERT_TRUE(held.back()->request("CODE", {}, &reply)) << "connection " << i;
        }
        LogClient hook;
        ASSERT_TRUE(connect(hook));
        EXPECT_TRUE(hook.request("CODE", {std::string("new hook")}, &reply)) << hook.lastError();
        EXPECT_EQ(reply, "re:CODE");
        EXPECT_TRUE(held[c.droppedAt]->waitClosed(3000));
        // Only that one went.
        int other = c.droppedAt == 0 ? 1 : 0;
        EXPECT_TRUE(held[other]->request("VARS", {}, &reply)) << held[other]->lastError();
        EXPECT_TRUE(held.back()->request("VARS", {}, &reply)) << held.back()->lastError();
    }
}

TEST_F(LogServerTest, FullTableOfBusyConnectionsTurnsANewOneAwayUntilOneIsFree) {
    closeGate();
    Clients busy;
    for (int i = 0; i < LOGSRV_MAX_CONNECTIONS; ++i) {
        busy.push_back(std::make_unique<LogClient>());
        ASSERT_TRUE(connect(*busy.back()));
        ASSERT_TRUE(busy.back()->sendBytes(hookclient::encodeRequest("GATE", {})));
    }
    for (int i = 0; i < 300 && callCount() == 0; ++i) Sleep(10);
    Sleep(300);  // every request has reached the server
    LogClient extra;
    ASSERT_TRUE(connect(extra));
    EXPECT_TRUE(extra.waitClosed(3000)) << "no connection could be dropped, yet the new one was kept";

    openGate();
    std::string reply;
    for (auto &c : busy) {
        ASSERT_TRUE(c->readReply(&reply)) << c->lastError();
        EXPECT_EQ(reply, "passed");
    }
    LogClient late;
    ASSERT_TRUE(connect(late));
    EXPECT_TRUE(late.request("CODE", {}, &reply)) << late.lastError();
}

TEST_F(LogServerTest, MemoryFollowsTheBytesThatArriveNotTheLengthAnnounced) {
    const struct {
        const char *name;
        size_t sentAfterHeader;  // of a 1 MB payload
    } cases[] = {{"header only", 0}, {"header and 1000 bytes", 1000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Clients silent;
        for (int i = 0; i < LOGSRV_MAX_CONNECTIONS - 1; ++i) silent.push_back(std::make_unique<LogClient>());
        size_t before = committedPrivateBytes();
        for (auto &s : silent) {
            ASSERT_TRUE(connect(*s));
            ASSERT_TRUE(s->sendBytes(hookclient::u32Bytes(LOGSRV_MAX_FRAME) + std::string(c.sentAfterHeader, 'a')));
        }
        LogClient hook;
        std::string reply;
        ASSERT_TRUE(connect(hook));
        EXPECT_TRUE(hook.request("CODE", {}, &reply)) << hook.lastError();
        Sleep(300);
        long long grown = static_cast<long long>(committedPrivateBytes()) - static_cast<long long>(before);
        // 255 announced megabytes; what arrived is about 255 KB at most.
        EXPECT_LT(grown, 32LL << 20) << "committed memory grew by " << (grown >> 20) << " MB";
    }
}

TEST_F(LogServerTest, BigFramesAreGivenBackOnceAnswered) {
    const int kClients = 16;
    std::string big = hookclient::encodeRequest("BIG", {std::string(LOGSRV_MAX_FRAME - 11, 'b')});
    std::string reply;
    auto sendBig = [&](Clients &clients) {
        for (auto &c : clients) {
            ASSERT_TRUE(connect(*c));
            ASSERT_TRUE(c->sendBytes(big));
        }
        for (auto &c : clients) {
            ASSERT_TRUE(c->readReply(&reply)) << c->lastError();
        }
        resetRecorder();  // the recorder's own copies of the arguments
        Sleep(300);
    };
    // Rounds of twice as many connections, closed afterwards, start the
    // server's threads and grow the heap to more than 16 big frames at once
    // take; neither is measured.
    for (int round = 0; round < 2; ++round) {
        Clients warmUp(2 * kClients);
        for (auto &c : warmUp) c = std::make_unique<LogClient>();
        sendBig(warmUp);
    }
    Clients clients(kClients);
    for (auto &c : clients) c = std::make_unique<LogClient>();
    size_t before = committedPrivateBytes();
    sendBig(clients);  // these stay open, silent
    long long kept = static_cast<long long>(committedPrivateBytes()) - static_cast<long long>(before);
    EXPECT_LT(kept, 8LL << 20) << "16 silent connections after a 1 MB request each keep " << (kept >> 20) << " MB";
}

TEST_F(LogServerTest, SilentConnectionsAreClosedAfterTheIdleTimeout) {
    const struct {
        const char *name;
        int timeoutMs;
        std::string sent;  // before falling silent
        bool closed;
    } cases[] = {
        {"silent after a request", 300, hookclient::encodeRequest("CODE", {}), true},
        {"silent in the middle of a frame", 300, hookclient::encodeRequest("CODE", {}).substr(0, 7), true},
        {"silent from the start", 300, "", true},
        {"no timeout", 0, hookclient::encodeRequest("CODE", {}), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(setIdleTimeout(handle_, c.timeoutMs), 0);
        LogClient client;
        ASSERT_TRUE(connect(client));
        ASSERT_TRUE(client.sendBytes(c.sent));
        // The reply, if any, is read by waitClosed as data: take it first.
        std::string reply;
        if (c.sent.size() > 7) {
            ASSERT_TRUE(client.readReply(&reply));
        }
        EXPECT_EQ(client.waitClosed(2500), c.closed);
    }
}

TEST_F(LogServerTest, PeerThatNeverReadsItsRepliesIsClosedAfterTheIdleTimeout) {
    ASSERT_EQ(setIdleTimeout(handle_, 300), 0);
    LogClient reader, deaf;
    ASSERT_TRUE(connect(deaf));
    // Requests for full-size replies until the replies fill every buffer on
    // their way: the server then has replies left over for this peer.
    std::string requests;
    for (int i = 0; i < 100; ++i) requests += hookclient::encodeRequest("SETLEN", {std::string("1024")});
    std::atomic<bool> closed{false};
    std::thread sender([&] {
        while (deaf.sendBytes(requests)) {
        }
        closed = true;  // a send failed: the server closed the connection
    });
    for (int i = 0; i < 2000 && !closed; ++i) Sleep(10);
    EXPECT_TRUE(closed) << "the server kept a peer that reads nothing";
    if (!closed) stopServer();  // which ends the blocked send
    sender.join();
    if (!handle_) return;
    ASSERT_TRUE(connect(reader));
    std::string reply;
    EXPECT_TRUE(reader.request("CODE", {}, &reply)) << reader.lastError();
}

TEST_F(LogServerTest, IdleTimeoutSparesConnectionsThatTalkOrWaitForTheirReply) {
    ASSERT_EQ(setIdleTimeout(handle_, 300), 0);
    LogClient talker, waiter;
    ASSERT_TRUE(connect(talker));
    ASSERT_TRUE(connect(waiter));
    ASSERT_TRUE(waiter.sendBytes(hookclient::encodeRequest("SLEEP", {std::string("1200")})));
    std::string reply;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(talker.request("CODE", {}, &reply)) << "message " << i << ": " << talker.lastError();
        Sleep(100);
    }
    ASSERT_TRUE(waiter.readReply(&reply)) << waiter.lastError();
    EXPECT_EQ(reply, "slept");
}

// Takes every free range of the address space (reserved, not committed) for
// its lifetime, so that no big allocation of the process can succeed.
class AddressSpaceHog {
public:
    AddressSpaceHog() {
        ranges_.reserve(100000);  // its own list is filled without allocating
        for (SIZE_T size = SIZE_T(1) << 30; size >= 64 * 1024; size /= 2) {
            while (void *p = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) ranges_.push_back(p);
        }
    }
    ~AddressSpaceHog() {
        for (void *p : ranges_) VirtualFree(p, 0, MEM_RELEASE);
    }
    AddressSpaceHog(const AddressSpaceHog &) = delete;
    AddressSpaceHog &operator=(const AddressSpaceHog &) = delete;

private:
    std::vector<void *> ranges_;
};

TEST_F(LogServerTest, OutOfMemoryForAFrameEndsOnlyItsConnection) {
    std::string big = hookclient::encodeRequest("BIG", {std::string(LOGSRV_MAX_FRAME - 11, 'b')});
    LogClient bystander, greedy;
    std::string reply;
    ASSERT_TRUE(connect(bystander));
    ASSERT_TRUE(bystander.request("CODE", {}, &reply));
    ASSERT_TRUE(connect(greedy));
    bool closed;
    {
        AddressSpaceHog hog;
        greedy.sendBytes(big);  // may stop short once the server closes
        closed = greedy.waitClosed(5000);
    }
    EXPECT_TRUE(closed) << "the frame that found no memory was answered";
    expectStillServing(bystander);
}

TEST(LogServer, SettingsOfAnUnknownServerAreRefused) {
    for (intptr_t bad : {intptr_t(0), intptr_t(-1), intptr_t(987654)}) {
        EXPECT_EQ(setSecret(bad, "x", 1), -1);
        EXPECT_EQ(setIdleTimeout(bad, 1000), -1);
    }
}

}  // namespace
}  // namespace logsrvtest
