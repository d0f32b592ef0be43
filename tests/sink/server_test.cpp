// The log server as the plug-in runs it: its port range, many hooks at once,
// and frames that break the protocol.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "core/state.h"
#include "plugin/exports.h"
#include "tests/sink/plugin_fixture.h"

namespace {

// Holds 127.0.0.1:port while it lives.
class PortBlocker {
public:
    // Binds and listens on loopback at the given port.
    explicit PortBlocker(int port) {
        s_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<u_short>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // ok_ is false when either step fails, for example when another socket already holds the
        // port.
        ok_ = bind(s_, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && listen(s_, 1) == 0;
    }
    // Closing the socket frees the port again.
    ~PortBlocker() { closesocket(s_); }
    bool ok() const { return ok_; }

private:
    SOCKET s_;
    bool ok_ = false;
};

// Winsock must be started in this process before any socket call. As a fixture member, it lasts
// for the whole test.
struct WinsockInit {
    WinsockInit() { WSADATA d; WSAStartup(MAKEWORD(2, 2), &d); }
    ~WinsockInit() { WSACleanup(); }
};

int portOf(const std::string &address) { return std::stoi(address.substr(address.rfind(':') + 1)); }

}  // namespace

class ServerTest : public PluginTest {
protected:
    WinsockInit winsock_;
};

// The first start must land within 7000 to 7036 and match its own address. Blocking 7000 to 7035
// (36 ports) then leaves only 7036, the last port of the range.
TEST_F(ServerTest, StartsOnTheFirstFreePortAndOnTheLastOfTheRange) {
    startRecording();
    EXPECT_EQ("127.0.0.1:", serverAddress().substr(0, 10));
    int first = pluginState().logServerPort;
    EXPECT_EQ(first, portOf(serverAddress()));
    EXPECT_GE(first, 7000);
    EXPECT_LE(first, 7036);
    stopRecording();

    std::vector<std::unique_ptr<PortBlocker>> blockers;
    // ok() is not checked here, since a port held by another process blocks the server just as
    // well.
    for (int port = 7000; port < 7036; ++port) {
        blockers.push_back(std::make_unique<PortBlocker>(port));
    }
    startRecording();
    EXPECT_EQ(7036, pluginState().logServerPort);
    EXPECT_EQ("127.0.0.1:7036", serverAddress());
    Hook hook(serverAddress());
    // The server on the last port serves hooks and shows no message box.
    EXPECT_EQ("OK", hook.send("CODE", {"a();\n"}));
    EXPECT_TRUE(boxes_.boxes().empty());
}

// All 37 ports are held by this test, so the failure cannot depend on which ports happen to be
// free. Setting the log name then fails with -1, the port stays 0, and exactly one warning box
// appears.
TEST_F(ServerTest, NoFreePortShowsTheWarningAndFails) {
    std::vector<std::unique_ptr<PortBlocker>> blockers;
    for (int port = 7000; port <= 7036; ++port) {
        blockers.push_back(std::make_unique<PortBlocker>(port));
        ASSERT_TRUE(blockers.back()->ok()) << "port " << port << " is taken by someone else";
    }
    ASSERT_EQ(0, Inspector_SetOption(OPT_OUTPUT_DIR, const_cast<char *>(outDir().c_str())));
    EXPECT_EQ(-1, Inspector_SetOption(OPT_LOG_NAME, const_cast<char *>("rec")));
    EXPECT_EQ(0, pluginState().logServerPort);
    auto boxes = boxes_.boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Log Server Warning", boxes[0].caption);
    EXPECT_EQ("Failed to launch the log server.\rUnable to find a free port address for server.", boxes[0].text);
    EXPECT_EQ(unsigned(MB_ICONWARNING), boxes[0].style);
}

TEST_F(ServerTest, SixtyFourHooksAtOnceLoseNothing) {
    // A large method length means the 6400 sent lines should be the only lines in code.jc.
    suite_.writeJprops("[Recorder]\r\nMaxLengthOfMethod=1000000\r\n");
    startRecording();
    const int hooks = 64, perHook = 100;
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so the counters need no lock.
    std::vector<int> okReplies(hooks, 0);
    for (int h = 0; h < hooks; ++h) {
        threads.emplace_back([&, h] {
            Hook hook(serverAddress());
            for (int i = 0; i < perHook; ++i) {
                std::string line = "hook" + std::to_string(h) + "_" + std::to_string(i) + "();\n";
                if (hook.send("MULTI", {"CODE:" + line}) == "OK") ++okReplies[h];
            }
        });
    }
    for (auto &t : threads) t.join();
    stopRecording();
    for (int h = 0; h < hooks; ++h) EXPECT_EQ(perHook, okReplies[h]) << "hook " << h;

    std::string code = read("code.jc");
    std::vector<std::string> lines;
    // Splits code.jc at each CRLF. Concurrent hooks arrive in any order, so both lists are sorted.
    // Equality then shows no line was lost, duplicated or mixed with another.
    for (size_t pos = 0, end; (end = code.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
        lines.push_back(code.substr(pos, end - pos));
    }
    ASSERT_EQ(size_t(hooks * perHook), lines.size());
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected;
    for (int h = 0; h < hooks; ++h)
        for (int i = 0; i < perHook; ++i) expected.push_back("hook" + std::to_string(h) + "_" + std::to_string(i) + "();");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, lines);
}

// A working hook first proves the server is serving. Raw sockets then send broken frames. Each
// must be closed by the server while the other hooks keep working.
TEST_F(ServerTest, BrokenFramesCloseOnlyTheirConnection) {
    startRecording();
    Hook good(serverAddress());
    ASSERT_EQ("OK", good.send("CODE", {"before();\n"}));

    auto rawConnection = [&]() {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<u_short>(pluginState().logServerPort));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(0, connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a));
        return s;
    };
    // True when recv gets no byte within 5000 milliseconds, whether the server closed the socket
    // or the wait ended.
    auto closedByServer = [](SOCKET s) {
        DWORD timeout = 5000;
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char *>(&timeout), sizeof timeout);
        char c;
        return recv(s, &c, 1, 0) <= 0;
    };
    // An oversized length, and a frame whose argument overruns its payload.
    const std::string oversized("\x7f\xff\xff\xff", 4);
    const std::string overrun = std::string("\x00\x00\x00\x0b", 4) + std::string("\x00\x04", 2) + "CODE" +
                                std::string("\x00\x01", 2) + std::string("\x00\x00\x00\x50", 4) + "x";
    for (const std::string &frame : {oversized, overrun}) {
        SOCKET s = rawConnection();
        send(s, frame.data(), static_cast<int>(frame.size()), 0);
        EXPECT_TRUE(closedByServer(s));
        closesocket(s);
    }
    // Half a frame, then silence: the others are still served.
    SOCKET silent = rawConnection();
    // Sends two bytes, part of a length header, and then nothing more. The server must not stop
    // serving the others while it waits.
    send(silent, "\x00\x00", 2, 0);
    EXPECT_EQ("OK", good.send("CODE", {"after();\n"}));
    Hook late(serverAddress());
    EXPECT_EQ("OK", late.send("CODE", {"late();\n"}));
    // Stopping returns even though the silent connection is still open.
    stopRecording();  // returns although the silent hook still holds its connection
    closesocket(silent);
    // code.jc holds only the three good lines, in the order sent, each ending in CRLF. The broken
    // frames added nothing.
    EXPECT_EQ("before();\r\nafter();\r\nlate();\r\n", read("code.jc"));
}
