// Peers that never stop sending: each connection gets one request answered
// per turn, so a greedy peer costs only its own share of the workers.
#include "tests/logsrv/logsrv_fixture.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "hooks/client/request.h"

namespace logsrvtest {
namespace {

using hookclient::LogClient;

// A peer that keeps kWindow requests on their way at all times: one thread
// sends as soon as a reply has come, another reads the replies, so the
// server always has requests of it waiting. Each request holds its worker
// in the callback for kCallbackMs ("SLEEP"), which keeps the machine's load
// low while the workers stay the scarce resource. A request carries the
// peer's name and a sequence number.
class GreedyPeer {
public:
    static const int kWindow = 64;
    static constexpr const char *kCallbackMs = "10";

    GreedyPeer(int id, const std::string &address) : name_("peer " + std::to_string(id)) {
        ok_ = client_.connect(address);
        if (!ok_) return;
        client_.setTimeout(5000);  // the reader ends even when the server stops answering
        sender_ = std::thread([this] { sendLoop(); });
        reader_ = std::thread([this] { readLoop(); });
    }
    ~GreedyPeer() {
        requestStop();
        join();
    }
    GreedyPeer(const GreedyPeer &) = delete;
    GreedyPeer &operator=(const GreedyPeer &) = delete;

    // Stops sending; the reader takes the replies still due (each bounded
    // by the receive timeout). join() then waits for both and closes.
    void requestStop() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
    }
    void join() {
        if (sender_.joinable()) sender_.join();
        if (reader_.joinable()) reader_.join();
        client_.close();
    }

    const std::string &name() const { return name_; }
    bool connected() const { return ok_; }
    long replies() const { return replies_; }
    // Empty unless a send or a reply failed; read after join().
    const std::string &error() const { return error_; }

private:
    void sendLoop() {
        long seq = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> hold(lock_);
                changed_.wait(hold, [&] { return stopping_ || failed_ || seq - replies_ < kWindow; });
                if (stopping_ || failed_) return;
                sent_ = seq + 1;  // the reader may wait for this reply from now on
            }
            changed_.notify_all();
            if (!client_.sendBytes(hookclient::encodeRequest("SLEEP", {std::string(kCallbackMs), name_, std::to_string(seq)}))) {
                std::lock_guard<std::mutex> hold(lock_);
                error_ = "send: " + client_.lastError();
                sent_ = seq;
                failed_ = true;
                changed_.notify_all();
                return;
            }
            ++seq;
        }
    }

    void readLoop() {
        std::string reply;
        for (;;) {
            {
                std::unique_lock<std::mutex> hold(lock_);
                changed_.wait(hold, [&] { return replies_ < sent_ || stopping_ || failed_; });
                if (replies_ >= sent_) return;
            }
            bool ok = client_.readReply(&reply) && reply == "slept";
            std::lock_guard<std::mutex> hold(lock_);
            if (!ok) {
                error_ = "reply " + std::to_string(replies_) + ": " + client_.lastError() + " '" + reply + "'";
                failed_ = true;
                changed_.notify_all();
                return;
            }
            ++replies_;
            changed_.notify_all();
        }
    }

    std::string name_;
    bool ok_ = false;
    LogClient client_;
    std::thread sender_, reader_;
    std::mutex lock_;
    std::condition_variable changed_;
    // Under lock_:
    bool stopping_ = false, failed_ = false;
    long sent_ = 0;
    std::atomic<long> replies_{0};
    std::string error_;
};

using Peers = std::vector<std::unique_ptr<GreedyPeer>>;

Peers startPeers(int count, const std::string &address) {
    Peers peers;
    for (int i = 0; i < count; ++i) peers.push_back(std::make_unique<GreedyPeer>(i, address));
    return peers;
}

void stopPeers(Peers &peers) {
    for (auto &p : peers) p->requestStop();
    for (auto &p : peers) p->join();
}

// Waits until every peer has had `replies` replies; false after `ms`.
bool waitForReplies(const Peers &peers, long replies, int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (std::all_of(peers.begin(), peers.end(), [&](const auto &p) { return p->replies() >= replies; }))
            return true;
        Sleep(10);
    }
    return false;
}

// For a failure message: each peer's replies, and its requests that reached the callback.
std::string replyCounts(const Peers &peers) {
    std::map<std::string, long> answered;
    for (const auto &s : recorded()) {
        if (s.type == "SLEEP" && s.args.size() == 3 && s.args[1]) ++answered[*s.args[1]];
    }
    std::string counts = "replies/callbacks per peer:";
    for (const auto &p : peers) counts += " " + std::to_string(p->replies()) + "/" + std::to_string(answered[p->name()]);
    return counts;
}

// Every peer stopped cleanly, and its requests reached the callback in the
// order sent, none twice.
void expectWholeAndInOrder(const Peers &peers) {
    for (const auto &p : peers) EXPECT_EQ(p->error(), "") << p->name();
    std::map<std::string, long> next;
    for (const auto &s : recorded()) {
        if (s.type != "SLEEP" || s.args.size() != 3 || !s.args[1] || !s.args[2]) continue;
        long seq = std::stol(*s.args[2]);
        long &expected = next[*s.args[1]];
        ASSERT_EQ(seq, expected) << *s.args[1];
        expected = seq + 1;
    }
}

TEST_F(LogServerTest, GreedyPeersOnEveryWorkerLeaveAHookItsTurn) {
    // As many greedy peers as the server has workers, each served once:
    // every worker has met one of them.
    const int kPeers = 16, kCalls = 24;
    // A turn takes about one callback (10 ms); the bound leaves room for a
    // loaded machine and stays well below the hooks' own read timeout (15 s).
    const int kBoundMs = 5000;
    Peers peers = startPeers(kPeers, address_);
    for (const auto &p : peers) ASSERT_TRUE(p->connected());
    ASSERT_TRUE(waitForReplies(peers, 1, 20000)) << "the greedy peers were not all served at first; "
                                                 << replyCounts(peers);

    // A hook that sends one request at a time, as the hooks do, and a new
    // connection: each is answered within the bound.
    LogClient hook;
    ASSERT_TRUE(connect(hook));
    hook.setTimeout(kBoundMs);
    long long slowest = 0;
    std::string reply;
    for (int i = 0; i < kCalls; ++i) {
        long long start = nowMicroseconds();
        ASSERT_TRUE(hook.request("MULTI", {"CODE:call " + std::to_string(i)}, &reply))
            << "call " << i << ": " << hook.lastError() << "; " << replyCounts(peers);
        slowest = std::max(slowest, nowMicroseconds() - start);
        EXPECT_EQ(reply, "re:MULTI");
    }
    LogClient fresh;
    ASSERT_TRUE(connect(fresh));
    fresh.setTimeout(kBoundMs);
    EXPECT_TRUE(fresh.request("AUTH", {std::string("anything")}, &reply)) << fresh.lastError();
    EXPECT_TRUE(fresh.request("CODE", {}, &reply)) << fresh.lastError();
    std::printf("slowest of %d replies beside %d greedy peers: %lld ms\n", kCalls, kPeers, slowest / 1000);

    stopPeers(peers);
    expectWholeAndInOrder(peers);
}

TEST_F(LogServerTest, MoreGreedyPeersThanWorkersAreAllServed) {
    const int kPeers = 24;
    const long kReplies = 20;
    Peers peers = startPeers(kPeers, address_);
    for (const auto &p : peers) ASSERT_TRUE(p->connected());
    EXPECT_TRUE(waitForReplies(peers, kReplies, 20000))
        << "some peers had fewer than " << kReplies << " replies; " << replyCounts(peers);

    stopPeers(peers);
    expectWholeAndInOrder(peers);
}

}  // namespace
}  // namespace logsrvtest
