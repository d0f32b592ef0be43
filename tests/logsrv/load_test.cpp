// Many clients at once, and the round-trip time.
#include "tests/logsrv/logsrv_fixture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <thread>

namespace logsrvtest {
namespace {

using hookclient::LogClient;

// Sixty-four threads each connect, wait for all the others, then send 40 requests typed "C" plus
// their id with the message number as the single argument; the recorder's log is then grouped by
// type to check that each client's numbers all arrived, in order.
TEST_F(LogServerTest, SixtyFourConcurrentClientsLoseNoMessage) {
    const int kClients = 64, kMessages = 40;
    std::atomic<int> connected{0}, failures{0};
    std::vector<std::thread> clients;
    for (int id = 0; id < kClients; ++id) {
        clients.emplace_back([&, id] {
            LogClient c;
            bool ok = c.connect(address_);
            if (ok) c.setTimeout(10000);
            // Counted even when connect failed, so the other threads still get past the wait
            // below.
            ++connected;
            // Every client is connected before any of them sends.
            while (connected < kClients) Sleep(1);
            std::string type = "C" + std::to_string(id), reply;
            for (int n = 0; ok && n < kMessages; ++n) {
                // A failed request or a reply other than "re:" plus the type ends this client's
                // loop and counts as one failure.
                ok = c.request(type, {std::to_string(n)}, &reply) && reply == "re:" + type;
            }
            if (!ok) ++failures;
        });
    }
    for (auto &t : clients) t.join();
    EXPECT_EQ(failures, 0);
    std::map<std::string, std::vector<int>> byClient;
    for (const auto &s : recorded()) {
        ASSERT_EQ(s.args.size(), 1u);
        byClient[s.type].push_back(std::stoi(*s.args[0]));
    }
    // Exactly one key per client: no type lost and none invented.
    ASSERT_EQ(byClient.size(), static_cast<size_t>(kClients));
    for (auto &entry : byClient) {
        SCOPED_TRACE(entry.first);
        std::vector<int> expected(kMessages);
        for (int n = 0; n < kMessages; ++n) expected[n] = n;
        EXPECT_EQ(entry.second, expected);  // all of them, in the order sent
    }
}

TEST_F(LogServerTest, RoundTripMedianIsFarBelowADelayedAcknowledgement) {
    LogClient client;
    ASSERT_TRUE(connect(client));
    std::vector<long long> micros;
    std::string reply;
    for (int i = 0; i < 200; ++i) {
        long long start = nowMicroseconds();
        // Every other message is bigger than a segment's worth of small writes.
        ASSERT_TRUE(client.request("MULTI", {std::string(i % 2 ? 3000 : 20, 'm'), std::string("CODE:x")}, &reply));
        micros.push_back(nowMicroseconds() - start);
    }
    // nth_element places the 101st smallest of the 200 samples at index 100, which serves as the
    // median without a full sort.
    std::nth_element(micros.begin(), micros.begin() + 100, micros.end());
    // The median must stay under 10 ms (10000 microseconds).
    EXPECT_LT(micros[100], 10000) << "median round trip " << micros[100] << " us";
}

}  // namespace
}  // namespace logsrvtest
