// Messages in, replies out: what the callback receives and what goes back.
#include "tests/logsrv/logsrv_fixture.h"

#include "hooks/client/request.h"

namespace logsrvtest {
namespace {

using hookclient::LogClient;

// One request to send; std::nullopt in args stands for a null argument.
struct MessageCase {
    const char *name;
    std::string type;
    std::vector<Arg> args;
};

// Each case goes on the same connection after resetRecorder, so exactly one recorded message per
// case; beyond the reply it checks type, count, arguments with nulls in place, a non-null argument
// pointer, a zeroed reply buffer and a starting length of 0.
TEST_F(LogServerTest, MessagesArriveIntactAndEachGetsItsReply) {
    const std::vector<MessageCase> cases = {
        {"no argument", "CODE", {}},
        {"plain arguments", "MULTI", {std::string("CODE:qw.x();\n"), std::string("IMPORTS:import a.b;\n")}},
        {"empty type and empty argument", "", {std::string()}},
        {"null between texts", "UNIQUE", {std::string("k"), std::nullopt, std::string("v")}},
        {"only null", "LOG", {std::nullopt}},
        {"control and high bytes", "CODE||x", {std::string("tab\there\r\nend \xff\x80")}},
        {"big argument", "VARS", {std::string(200000, 'v')}},
    };
    LogClient client;
    ASSERT_TRUE(connect(client));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetRecorder();
        std::string reply;
        ASSERT_TRUE(client.request(c.type, c.args, &reply)) << client.lastError();
        EXPECT_EQ(reply, "re:" + c.type);
        auto seen = recorded();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].type, c.type);
        EXPECT_EQ(seen[0].count, static_cast<short>(c.args.size()));
        EXPECT_TRUE(seen[0].argsPointerSet);
        EXPECT_EQ(seen[0].args, c.args);
        EXPECT_TRUE(seen[0].replyZeroed);
        EXPECT_EQ(seen[0].initialReplyLength, 0);
    }
}

// All frames are written in one sendBytes before any reply is read, so the server must split the
// byte stream itself and answer frame by frame in order.
TEST_F(LogServerTest, RequestsSentInOneGoAreAnsweredInOrder) {
    // Small frames share a read; the big one straddles the server's read-ahead.
    const std::vector<MessageCase> cases = {
        {"small", "A", {std::string("1")}},
        {"big", "B", {std::string(40000, 'b')}},
        {"small after big", "C", {}},
        {"null", "D", {std::nullopt}},
    };
    std::string bytes;
    for (const auto &c : cases) bytes += hookclient::encodeRequest(c.type, c.args);
    LogClient client;
    ASSERT_TRUE(connect(client));
    ASSERT_TRUE(client.sendBytes(bytes));
    for (const auto &c : cases) {
        std::string reply;
        ASSERT_TRUE(client.readReply(&reply)) << c.name << ": " << client.lastError();
        EXPECT_EQ(reply, "re:" + c.type) << c.name;
    }
    auto seen = recorded();
    ASSERT_EQ(seen.size(), cases.size());
    // recorded() keeps call order, so entry i belongs to case i.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(seen[i].args, cases[i].args) << cases[i].name;
}

TEST_F(LogServerTest, ArgumentArrayIsNeverNullEvenWithoutArguments) {
    LogClient client;
    ASSERT_TRUE(connect(client));
    // The count is sent as given with no arguments after it; the callback must still get a
    // non-null argument pointer and the count unchanged, negatives included.
    for (int16_t count : {0, -1, -3, -32768}) {
        SCOPED_TRACE(count);
        resetRecorder();
        std::string reply;
        ASSERT_TRUE(client.sendBytes(hookclient::encodeRequest("CODE", count, {})));
        ASSERT_TRUE(client.readReply(&reply)) << client.lastError();
        EXPECT_EQ(reply, "re:CODE");
        auto seen = recorded();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].count, count);
        EXPECT_TRUE(seen[0].argsPointerSet);
    }
}

// SETLEN fills the buffer with 'x' and claims the given length: the reply must hold that many 'x',
// negatives giving none and anything above 1024 cut to 1024.
TEST_F(LogServerTest, ReplyIsTheFirstReplyLengthBytesClampedToTheBuffer) {
    const struct {
        const char *length;
        size_t expected;
    } cases[] = {{"3", 3}, {"0", 0}, {"-5", 0}, {"1024", 1024}, {"1025", 1024}, {"2000000", 1024}};
    LogClient client;
    ASSERT_TRUE(connect(client));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        std::string reply;
        ASSERT_TRUE(client.request("SETLEN", {std::string(c.length)}, &reply)) << client.lastError();
        EXPECT_EQ(reply, std::string(c.expected, 'x'));
    }
    // Bytes of any value, NUL included, go back unchanged.
    std::string reply;
    ASSERT_TRUE(client.request("BYTES", {std::string("a\xff\n")}, &reply));
    // The length argument keeps the embedded NUL; the literal alone would end the string there.
    EXPECT_EQ(reply, std::string("a\xff\n\0a\xff\n", 7));
}

TEST_F(LogServerTest, AddressNamesLoopbackAndThePort) {
    EXPECT_GT(port_, 0);
    // Built from the port the server reported, on loopback only.
    EXPECT_EQ(address_, "127.0.0.1:" + std::to_string(port_));
}

TEST(LogServer, StartsOnTheRequestedPort) {
    // A port free a moment ago, so the server must take this one rather than choose its own.
    int port = unusedPort();
    intptr_t h = launchLogServer(port, recordingCallback);
    ASSERT_GT(h, 0);
    EXPECT_EQ(getLogServerPort(h), port);
    EXPECT_STREQ(getLogServerAddr(h), ("127.0.0.1:" + std::to_string(port)).c_str());
    LogClient client;
    std::string reply;
    EXPECT_TRUE(client.connect(getLogServerAddr(h)) && client.request("CODE", {}, &reply)) << client.lastError();
    EXPECT_EQ(reply, "re:CODE");
    shutdownLogServer(h);
}

TEST(LogServer, RefusesBadArguments) {
    const struct {
        int port;
        RecorderCallback callback;
    } cases[] = {{-1, recordingCallback}, {65536, recordingCallback}, {unusedPort(), nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(launchLogServer(c.port, c.callback), LOGSRV_ERR_BAD_ARGUMENT);
    }
}

TEST(LogServer, UnknownAndStaleHandlesAreHarmless) {
    intptr_t h = launchLogServer(0, recordingCallback);
    ASSERT_GT(h, 0);
    shutdownLogServer(h);
    // h is stale after its shutdown; it and never-issued values must give a null address, port 0
    // and a shutdown that does nothing.
    for (intptr_t bad : {h, intptr_t(0), intptr_t(-1), intptr_t(987654)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(getLogServerAddr(bad), nullptr);
        EXPECT_EQ(getLogServerPort(bad), 0);
        shutdownLogServer(bad);
    }
    // Two servers at once have different handles and ports.
    intptr_t a = launchLogServer(0, recordingCallback), b = launchLogServer(0, recordingCallback);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(getLogServerPort(a), getLogServerPort(b));
    shutdownLogServer(a);
    // Shutting down a leaves b running.
    EXPECT_NE(getLogServerAddr(b), nullptr);
    shutdownLogServer(b);
}

}  // namespace
}  // namespace logsrvtest
