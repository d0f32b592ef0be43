// The recording's secret: a hook presents it with a first AUTH request;
// when it is required, a connection that does not is closed before anything
// reaches the callback. Peers that know nothing of it keep working when it
// is not required.
#include "tests/logsrv/logsrv_fixture.h"

namespace logsrvtest {
namespace {

using hookclient::LogClient;

const char kSecret[] = "9c04e7b1f35a";

struct AuthCase {
    const char *name;
    const char *secret;  // null: none set
    int required;
    std::vector<Arg> firstAuth;  // arguments of a first AUTH request; empty: no AUTH at all
    const char *authReply;       // null: the connection is closed instead
    bool thenServed;             // a CODE request that follows reaches the callback
};

TEST_F(LogServerTest, SecretDecidesWhoReachesTheCallback) {
    const std::vector<AuthCase> cases = {
        {"required, presented", kSecret, 1, {std::string(kSecret)}, "OK", true},
        {"required, not presented", kSecret, 1, {}, nullptr, false},
        {"required, wrong secret", kSecret, 1, {std::string("9c04e7b1f35b")}, nullptr, false},
        {"required, a prefix of it", kSecret, 1, {std::string("9c04e7")}, nullptr, false},
        {"required, null argument", kSecret, 1, {std::nullopt}, nullptr, false},
        {"required, two arguments", kSecret, 1, {std::string(kSecret), std::string("x")}, nullptr, false},
        {"not required, not presented (an older hook)", kSecret, 0, {}, nullptr, true},
        {"not required, presented", kSecret, 0, {std::string(kSecret)}, "OK", true},
        {"not required, wrong secret", kSecret, 0, {std::string("nope")}, "DENIED", true},
        {"no secret, any AUTH", nullptr, 0, {std::string("anything")}, "OK", true},
        {"no secret, required asked", nullptr, 1, {}, nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(setSecret(handle_, c.secret, c.required), 0);
        resetRecorder();
        LogClient client;
        ASSERT_TRUE(connect(client));
        std::string reply;
        if (!c.firstAuth.empty()) {
            bool answered = client.request("AUTH", c.firstAuth, &reply);
            EXPECT_EQ(answered, c.authReply != nullptr) << client.lastError();
            if (c.authReply) {
                EXPECT_EQ(reply, c.authReply);
            }
        }
        bool served = client.connected() && client.request("CODE", {std::string("x")}, &reply);
        EXPECT_EQ(served, c.thenServed);
        if (!c.thenServed) {
            EXPECT_TRUE(client.waitClosed(2000));
        }
        auto seen = recorded();
        ASSERT_EQ(seen.size(), c.thenServed ? 1u : 0u) << "AUTH must never reach the callback";
        if (c.thenServed) {
            EXPECT_EQ(seen[0].type, "CODE");
        }
    }
}

TEST_F(LogServerTest, AuthenticatedConnectionStaysServedAndALaterAuthIsAnsweredByTheServer) {
    ASSERT_EQ(setSecret(handle_, kSecret, 1), 0);
    LogClient client;
    ASSERT_TRUE(connect(client));
    std::string reply;
    ASSERT_TRUE(client.request("AUTH", {std::string(kSecret)}, &reply));
    for (const char *type : {"CODE", "AUTH", "MULTI", "UNIQUE"}) {
        std::vector<Arg> args = {std::string(std::string(type) == "AUTH" ? kSecret : "a")};
        ASSERT_TRUE(client.request(type, args, &reply)) << type << ": " << client.lastError();
        EXPECT_EQ(reply, std::string(type) == "AUTH" ? "OK" : "re:" + std::string(type));
    }
    EXPECT_EQ(callCount(), 3);
    // Clearing the secret lets every peer in again.
    ASSERT_EQ(setSecret(handle_, nullptr, 1), 0);
    LogClient old;
    ASSERT_TRUE(connect(old));
    EXPECT_TRUE(old.request("CODE", {}, &reply)) << old.lastError();
}

}  // namespace
}  // namespace logsrvtest
