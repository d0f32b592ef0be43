/*
 * Implements the shared test helpers: a process-wide recorder that the server's callback fills
 * under a mutex and tests read back, a manual-reset event that holds "GATE" callbacks, lookups of
 * optional DLL exports by name, the fixture that launches one server per test and shuts it down,
 * and small Winsock and timing helpers. The recorder lives in a function-local static, so it
 * exists before any server thread calls the callback. startServer clears it, and tests read it
 * through recorded() and callCount().
 */
#include "tests/logsrv/logsrv_fixture.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "win/module.h"

namespace logsrvtest {
namespace {

struct RecorderState {
    // Manual-reset and initially signalled, so GATE callbacks pass at once until closeGate resets
    // it, and one openGate releases every waiting callback.
    HANDLE gate = CreateEventA(nullptr, TRUE, TRUE, nullptr);  // open
    std::mutex lock;
    std::vector<Seen> seen;
    long calls = 0;
    bool inside = false;
};

// Function-local static: built on first use, with initialization that C++11 makes thread-safe.
RecorderState &state() {
    static RecorderState s;
    return s;
}

// Keeps Winsock started for the test sockets of the whole run.
struct WinsockForTests {
    WinsockForTests() {
        WSADATA d;
        WSAStartup(MAKEWORD(2, 2), &d);
    }
} g_winsock;

}  // namespace

// Copies what the server passed before touching the reply, appends the copy to the shared log
// under the lock, then writes a reply chosen by type; returns 0 for every type.
int recordingCallback(RecorderMessage *message, char *reply, int *replyLength) {
    Seen s;
    s.type = message->type ? message->type : "<null type>";
    s.count = message->count;
    s.argsPointerSet = message->args != nullptr;
    // Stops at count while args is non-null, so zero or negative counts record no entries; a null
    // entry is recorded as an empty optional.
    for (int i = 0; i < message->count && message->args; ++i) {
        if (message->args[i]) {
            s.args.emplace_back(message->args[i]);
        } else {
            s.args.emplace_back();
        }
    }
    s.replyZeroed = true;
    // Scans the whole LOGSRV_REPLY_CAPACITY bytes, so the buffer the server passes must be at
    // least that long.
    for (int i = 0; i < LOGSRV_REPLY_CAPACITY; ++i) s.replyZeroed = s.replyZeroed && reply[i] == 0;
    s.initialReplyLength = *replyLength;
    {
        std::lock_guard<std::mutex> hold(state().lock);
        state().seen.push_back(s);
        ++state().calls;
    }

    // Empty when there are no arguments or the first one is null.
    std::string first = !s.args.empty() && s.args[0] ? *s.args[0] : "";
    if (s.type == "SETLEN") {
        // Fills the whole buffer and reports the parsed length unchecked, so any clamping the
        // tests see is the server's doing: "1025" yields 1024 'x', "-5" yields none.
        std::memset(reply, 'x', LOGSRV_REPLY_CAPACITY);
        *replyLength = std::atoi(first.c_str());
    } else if (s.type == "BYTES") {
        // For "ab" this is a, b, NUL, a, b: five bytes, 2n+1 in general.
        std::string bytes = first + '\0' + first;
        std::memcpy(reply, bytes.data(), bytes.size());
        *replyLength = static_cast<int>(bytes.size());
    } else if (s.type == "SLEEP") {
        state().inside = true;
        Sleep(static_cast<DWORD>(std::atoi(first.c_str())));
        state().inside = false;
        std::memcpy(reply, "slept", 5);
        *replyLength = 5;
    } else if (s.type == "GATE") {
        // Waits at most 20 s, then replies "passed" whether or not the gate was opened.
        WaitForSingleObject(state().gate, 20000);
        std::memcpy(reply, "passed", 6);
        *replyLength = 6;
    } else {
        // Default reply; an empty type gives just "re:".
        std::string text = "re:" + s.type;
        std::memcpy(reply, text.data(), text.size());
        *replyLength = static_cast<int>(text.size());
    }
    return 0;
}

// Leaves the gate and the inside flag as they are.
void resetRecorder() {
    std::lock_guard<std::mutex> hold(state().lock);
    state().seen.clear();
    state().calls = 0;
}

// Returns a copy taken under the lock, so callers can read it while server threads keep appending.
std::vector<Seen> recorded() {
    std::lock_guard<std::mutex> hold(state().lock);
    return state().seen;
}

long callCount() {
    std::lock_guard<std::mutex> hold(state().lock);
    return state().calls;
}

bool insideCallback() { return state().inside; }

void closeGate() { ResetEvent(state().gate); }
void openGate() { SetEvent(state().gate); }

int setSecret(intptr_t handle, const char *secret, int required) {
    // Looked up in the already loaded logsrv32.dll; a missing export records a failure and returns
    // -2, distinct from the server's own -1 refusal.
    auto f = win::procAddress<setLogServerSecret_t>(GetModuleHandleA("logsrv32.dll"), "setLogServerSecret");
    if (!f) ADD_FAILURE() << "logsrv32.dll has no setLogServerSecret";
    return f ? f(handle, secret, required) : -2;
}

int setIdleTimeout(intptr_t handle, int milliseconds) {
    auto f = win::procAddress<setLogServerIdleTimeout_t>(GetModuleHandleA("logsrv32.dll"), "setLogServerIdleTimeout");
    if (!f) ADD_FAILURE() << "logsrv32.dll has no setLogServerIdleTimeout";
    return f ? f(handle, milliseconds) : -2;
}

void LogServerTest::SetUp() { startServer(); }

void LogServerTest::startServer() {
    resetRecorder();
    // Port 0 lets the server pick a free port; getLogServerPort then reports which.
    handle_ = launchLogServer(0, recordingCallback);
    // A failed ASSERT returns only from startServer, leaving handle_ as launchLogServer returned
    // it.
    ASSERT_GT(handle_, 0) << "launchLogServer(0) failed";
    port_ = getLogServerPort(handle_);
    const char *addr = getLogServerAddr(handle_);
    ASSERT_NE(addr, nullptr);
    address_ = addr;
}

void LogServerTest::TearDown() {
    openGate();  // a failed test must not leave a callback waiting
    stopServer();
}

void LogServerTest::stopServer() {
    // Only positive handles are shut down; zeroing handle_ makes a second call (TearDown after a
    // test's own stopServer) do nothing, and lets tests check handle_ to see whether a server
    // runs.
    if (handle_ > 0) shutdownLogServer(handle_);
    handle_ = 0;
}

bool LogServerTest::connect(hookclient::LogClient &client) {
    if (!client.connect(address_)) {
        ADD_FAILURE() << client.lastError();
        return false;
    }
    // The 5000 ms timeout is set only after a successful connect.
    client.setTimeout(5000);
    return true;
}

void LogServerTest::expectStillServing(hookclient::LogClient &bystander) {
    std::string reply;
    EXPECT_TRUE(bystander.request("VARS", {}, &reply)) << bystander.lastError();
    EXPECT_EQ(reply, "re:VARS");
    hookclient::LogClient fresh;
    ASSERT_TRUE(connect(fresh));
    EXPECT_TRUE(fresh.request("CODE", {}, &reply)) << fresh.lastError();
    EXPECT_EQ(reply, "re:CODE");
}

TestSocket::TestSocket() : s_(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {}

TestSocket::~TestSocket() {
    if (s_ != INVALID_SOCKET) closesocket(s_);
}

int TestSocket::bindTo(bool loopback, int port) {
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(loopback ? INADDR_LOOPBACK : INADDR_ANY);
    a.sin_port = htons(static_cast<u_short>(port));
    // Returns the Winsock error rather than -1, so tests can tell WSAEADDRINUSE from WSAEACCES.
    return bind(s_, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 ? 0 : WSAGetLastError();
}

int TestSocket::boundPort() const {
    sockaddr_in a = {};
    int len = sizeof a;
    // Reads back the port actually bound, which is the system's pick when port 0 was requested.
    getsockname(s_, reinterpret_cast<sockaddr *>(&a), &len);
    return ntohs(a.sin_port);
}

int unusedPort() {
    TestSocket probe;
    probe.bindTo(true, 0);
    return probe.boundPort();
}

long long nowMicroseconds() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    // Ticks scaled to microseconds through double: with frequency 10,000,000 a count of 25,000,000
    // gives 2,500,000.
    return static_cast<long long>(static_cast<double>(c.QuadPart) * 1e6 / static_cast<double>(f.QuadPart));
}

}  // namespace logsrvtest
