// The port: reported busy when another socket has it, and held exclusively
// while the server runs.
#include "tests/logsrv/logsrv_fixture.h"

namespace logsrvtest {
namespace {

TEST(LogServerPort, TakenPortIsReportedWithAFailureCode) {
    // The other socket bound to the loopback address or to every address,
    // listening or merely bound.
    const struct {
        bool loopback;
        bool listening;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "loopback " << c.loopback << " listening " << c.listening);
        TestSocket other;
        ASSERT_EQ(other.bindTo(c.loopback, 0), 0);
        if (c.listening) {
            ASSERT_EQ(listen(other.get(), 5), 0);
        }
        intptr_t h = launchLogServer(other.boundPort(), recordingCallback);
        EXPECT_EQ(h, LOGSRV_ERR_PORT_IN_USE);
        if (h > 0) shutdownLogServer(h);
    }
}

TEST(LogServerPort, NoOtherSocketCanBindThePortWhileTheServerHoldsIt) {
    intptr_t h = launchLogServer(0, recordingCallback);
    ASSERT_GT(h, 0);
    int port = getLogServerPort(h);
    EXPECT_EQ(launchLogServer(port, recordingCallback), LOGSRV_ERR_PORT_IN_USE);
    const struct {
        bool loopback;
        bool reuse;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "loopback " << c.loopback << " SO_REUSEADDR " << c.reuse);
        TestSocket other;
        BOOL on = TRUE;
        if (c.reuse) setsockopt(other.get(), SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char *>(&on), sizeof on);
        int err = other.bindTo(c.loopback, port);
        EXPECT_TRUE(err == WSAEADDRINUSE || err == WSAEACCES) << "bind gave " << err;
    }
    shutdownLogServer(h);
    // Given back at shutdown: a new server can take the port again (nobody
    // connected, so no connection lingers on it).
    intptr_t again = launchLogServer(port, recordingCallback);
    EXPECT_GT(again, 0);
    shutdownLogServer(again);
}

}  // namespace
}  // namespace logsrvtest
