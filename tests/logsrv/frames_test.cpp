// Frames the server refuses: each closes its own connection, the callback
// is not called, and every other connection goes on being served.
#include "tests/logsrv/logsrv_fixture.h"

#include "hooks/client/request.h"

namespace logsrvtest {
namespace {

using hookclient::encodeRequest;
using hookclient::LogClient;
using hookclient::u32Bytes;

// A frame around a hand-made payload.
std::string frame(const std::string &payload) { return u32Bytes(static_cast<uint32_t>(payload.size())) + payload; }
std::string u16(int v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v)}; }

struct BadFrame {
    const char *name;
    std::string bytes;
    bool thenHalfClose;  // the frame is cut short: the server learns it only at the end of input
};

TEST_F(LogServerTest, RefusedFrameClosesOnlyItsConnection) {
    std::string good = encodeRequest("CODE", {std::string("abc")});  // payload: 2+4+2+4+3 = 15 bytes
    const std::vector<BadFrame> cases = {
        {"length above the limit", u32Bytes(LOGSRV_MAX_FRAME + 1), false},
        {"length 0xFFFFFFFF", u32Bytes(0xFFFFFFFFu) + "xyz", false},
        {"truncated payload", good.substr(0, good.size() - 2), true},
        {"truncated length", good.substr(0, 3), true},
        {"payload shorter than its header", frame("\x01"), false},
        {"type longer than the payload", frame(u16(50) + "CODE" + u16(0)), false},
        {"count promises more arguments", frame(u16(4) + "CODE" + u16(2) + u32Bytes(1) + "a"), false},
        {"argument length -2", frame(u16(4) + "CODE" + u16(1) + u32Bytes(0xFFFFFFFEu)), false},
        {"argument length past the end", frame(u16(4) + "CODE" + u16(1) + u32Bytes(10) + "abc"), false},
        {"bytes left over", frame(u16(4) + "CODE" + u16(1) + u32Bytes(1) + "ab"), false},
        {"arguments after a negative count", frame(u16(4) + "CODE" + u16(-1) + u32Bytes(1) + "a"), false},
    };
    LogClient bystander;
    ASSERT_TRUE(connect(bystander));
    std::string reply;
    ASSERT_TRUE(bystander.request("CODE", {}, &reply));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        long callsBefore = callCount();
        LogClient bad;
        ASSERT_TRUE(connect(bad));
        ASSERT_TRUE(bad.sendBytes(c.bytes));
        if (c.thenHalfClose) bad.finishSending();
        EXPECT_TRUE(bad.waitClosed(3000)) << "the server kept the connection";
        EXPECT_EQ(callCount(), callsBefore);
        expectStillServing(bystander);
    }
}

TEST_F(LogServerTest, FrameOfExactlyTheLimitIsServed) {
    // Payload: type length 2, "BIG" 3, count 2, argument length 4, argument.
    std::string arg(LOGSRV_MAX_FRAME - 11, 'b');
    std::string bytes = encodeRequest("BIG", {arg});
    ASSERT_EQ(bytes.size(), 4u + LOGSRV_MAX_FRAME);
    LogClient client;
    ASSERT_TRUE(connect(client));
    std::string reply;
    ASSERT_TRUE(client.sendBytes(bytes));
    ASSERT_TRUE(client.readReply(&reply)) << client.lastError();
    EXPECT_EQ(reply, "re:BIG");
    auto seen = recorded();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].args.size(), 1u);
    EXPECT_EQ(seen[0].args[0], arg);
    // The connection stays usable after a big frame.
    EXPECT_TRUE(client.request("CODE", {}, &reply));
    EXPECT_EQ(reply, "re:CODE");
}

}  // namespace
}  // namespace logsrvtest
