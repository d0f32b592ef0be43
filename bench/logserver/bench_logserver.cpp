// The log server: committed memory per idle connection and for frames
// announced but not sent; the throughput with the plug-in's message handler
// at 8 and 256 hooks, against the same server and framing with a callback
// that only answers "OK"; and a burst of calls as one hook's sender sends
// them (batches of up to 512 calls, pipelined), through a bare TCP server
// that only cuts frames and answers each (the floor), the log server with
// the "OK" callback (its framing and dispatch), and the log server with the
// plug-in's handler: calls per second and CPU time per call.
//
// bench_logserver [messages per run [calls per burst]]
//   (defaults 20000 and 50000; three rounds)
#include <winsock2.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "companion/logsrv32.h"
#include "core/state.h"
#include "hooks/client/logclient.h"
#include "plugin/exports.h"
#include "suite/logsrv32/frame.h"
#include "suite/logsrv32/request.h"
#include "tests/logsrv/procmemory.h"
#include "win/module.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Library {
    launchLogServer_t launch = nullptr;
    getLogServerAddr_t address = nullptr;
    shutdownLogServer_t shutdown = nullptr;
};

int echoCallback(RecorderMessage *, char *reply, int *replyLength) {
    reply[0] = 'O';
    reply[1] = 'K';
    *replyLength = 2;
    return 0;
}

intptr_t launchEcho(const Library &lib) {
    intptr_t h = -1;
    for (int port = 17500; port < 17600 && h < 0; ++port) h = lib.launch(port, echoCallback);
    return h;
}

double megabytes(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Committed memory the server adds for `count` connections that each had a
// request answered and then stay silent: in all (the server's threads
// included), and per connection over the second half (its threads started).
void idleConnectionMemory(const Library &lib, int count) {
    intptr_t h = launchEcho(lib);
    std::string address = lib.address(h);
    std::vector<std::unique_ptr<hookclient::LogClient>> clients;
    // The clients' own objects are set up before the first figure.
    for (int i = 0; i < count; ++i) clients.push_back(std::make_unique<hookclient::LogClient>());
    long long figures[3];
    int served = 0;
    std::string reply;
    for (int half = 0; half < 2; ++half) {
        figures[half] = static_cast<long long>(logsrvtest::committedPrivateBytes());
        for (int i = half * count / 2; i < (half + 1) * count / 2; ++i)
            served += clients[i]->connect(address) && clients[i]->request("CODE", {}, &reply) && reply == "OK";
        Sleep(500);
    }
    figures[2] = static_cast<long long>(logsrvtest::committedPrivateBytes());
    std::printf("idle connections: %d of %d served; committed memory %+.1f MB in all, %.1f KB per idle connection\n",
                served, count, megabytes(figures[2] - figures[0]),
                static_cast<double>(figures[2] - figures[1]) / 1024.0 / (count - count / 2));
    clients.clear();
    lib.shutdown(h);
}

// Committed memory for `count` connections that each send the header of a
// frame of `announced` bytes and nothing more.
void announcedFrameMemory(const Library &lib, int count, uint32_t announced) {
    intptr_t h = launchEcho(lib);
    std::string address = lib.address(h);
    std::vector<std::unique_ptr<hookclient::LogClient>> clients;
    for (int i = 0; i < count; ++i) clients.push_back(std::make_unique<hookclient::LogClient>());
    long long before = static_cast<long long>(logsrvtest::committedPrivateBytes());
    for (auto &c : clients) {
        if (c->connect(address)) c->sendBytes(hookclient::u32Bytes(announced));
    }
    Sleep(1000);
    long long after = static_cast<long long>(logsrvtest::committedPrivateBytes());
    std::printf("%d headers announcing %u bytes, nothing more sent: committed memory %+.1f MB\n", count, announced,
                megabytes(after - before));
    clients.clear();
    lib.shutdown(h);
}

// Sends the traffic from `hooks` threads; returns seconds, counts OK replies.
double drive(const std::string &address, int hooks, int perHook, std::atomic<long> *ok) {
    std::atomic<int> connected{0};
    std::vector<std::thread> threads;
    auto start = Clock::now();
    for (int h = 0; h < hooks; ++h) {
        threads.emplace_back([&, h] {
            hookclient::LogClient client;
            bool up = client.connect(address);
            ++connected;
            while (connected < hooks) Sleep(1);
            if (!up) return;
            std::string item = "CODE:qw.message(\"hook " + std::to_string(h) + " line\"); // ";
            item.resize(78, 'x');
            item += ";\n";
            std::string reply;
            for (int i = 0; i < perHook; ++i) {
                if (client.request("MULTI", {item}, &reply) && reply == "OK") ++*ok;
            }
        });
    }
    for (auto &t : threads) t.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The lines of code.jc that are items this benchmark sent (split and
// think-time lines are not).
long countItemLines(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    long items = 0;
    std::string line;
    char buf[65536];
    size_t n;
    auto count = [&] { items += line.find("qw.message(\"hook ") != std::string::npos || line.find("qw.call(bank_1") != std::string::npos; };
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            if (buf[i] != '\n') {
                line += buf[i];
                continue;
            }
            count();
            line.clear();
        }
    }
    count();
    std::fclose(f);
    return items;
}

// CPU time (user and kernel) in seconds.
double seconds(const FILETIME &kernel, const FILETIME &user) {
    auto ticks = [](const FILETIME &f) { return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
}

double processCpu() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return seconds(kernel, user);
}

double threadCpu() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return seconds(kernel, user);
}

// What one hook's sender sends for a burst of calls, as the bytes of its
// exchanges: per batch of up to 512 calls, the UNIQUE requests for the
// batch's new variable names (pipelined, one exchange), then VARS, a MULTI
// with one CODE item per call and a LOG with one line per call (pipelined,
// a second exchange).
struct Exchange {
    std::string bytes;
    int requests = 0;
    bool repliesOk = false;  // every reply is "OK" (UNIQUE's are counts)
};

std::vector<Exchange> hookBurst(long calls, long *items) {
    const int kBatch = 512, kNewNamesPerBatch = 4;
    std::vector<Exchange> out;
    *items = 0;
    for (long first = 0, batch = 0; first < calls; first += kBatch, ++batch) {
        int n = static_cast<int>(std::min<long>(kBatch, calls - first));
        Exchange names, lines;
        std::vector<hookclient::Arg> vars, code, log;
        for (int k = 0; k < kNewNamesPerBatch; ++k) {
            std::string base = "account" + std::to_string(batch * kNewNamesPerBatch + k);
            names.bytes += hookclient::encodeRequest("UNIQUE", {"qwhooks.variable." + base});
            ++names.requests;
            vars.push_back("        Account " + base + "_1 = null;\n");
        }
        for (int i = 0; i < n; ++i) {
            std::string call = std::to_string(first + i);
            code.push_back("CODE:        balance_1 = (Double) qw.call(bank_1, \"balance\", new Object[] {\"acct-" + call +
                           "\"});\n");
            log.push_back("qwhooks: recorded com.example.bank.Bank.balance(String) #" + call + "\n");
        }
        lines.bytes = hookclient::encodeRequest("VARS", vars) + hookclient::encodeRequest("MULTI", code) +
                      hookclient::encodeRequest("LOG", log);
        lines.requests = 3;
        lines.repliesOk = true;
        *items += n;
        out.push_back(std::move(names));
        out.push_back(std::move(lines));
    }
    return out;
}

struct BurstResult {
    double seconds = 1e9;
    double serverCpu = 1e9;  // the process's CPU time less the sending thread's
    bool ok = false;
};

// Sends the exchanges over one connection, each whole, and reads their
// replies before the next, as the hooks' sender does.
BurstResult sendBurst(const std::string &address, const std::vector<Exchange> &burst) {
    BurstResult r;
    hookclient::LogClient client;
    if (!client.connect(address)) return r;
    client.setTimeout(30000);
    std::string reply;
    bool ok = true;
    double cpu0 = processCpu(), mine0 = threadCpu();
    auto start = Clock::now();
    for (const Exchange &e : burst) {
        ok = ok && client.sendBytes(e.bytes);
        for (int i = 0; ok && i < e.requests; ++i) {
            ok = client.readReply(&reply) && (!e.repliesOk || reply == "OK");
        }
        if (!ok) break;
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    r.serverCpu = (processCpu() - cpu0) - (threadCpu() - mine0);
    r.ok = ok;
    return r;
}

// The floor: a TCP server on 127.0.0.1 that takes one connection, cuts its
// bytes into frames by their length and answers each with "OK" in one send,
// on one thread, with no dispatch at all.
class BareServer {
public:
    BareServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int len = sizeof a;
        if (bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(listener_, 1) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return;
        address_ = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
        thread_ = std::thread([this] { serve(); });
    }
    ~BareServer() {
        closesocket(listener_);  // ends an accept still waiting
        if (thread_.joinable()) thread_.join();
    }
    const std::string &address() const { return address_; }

private:
    void serve() {
        SOCKET s = accept(listener_, nullptr, nullptr);
        if (s == INVALID_SOCKET) return;
        BOOL on = TRUE;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&on), sizeof on);
        std::vector<char> buffer(64 * 1024);
        char header[4];
        size_t headerHave = 0, payloadLeft = 0;
        const char reply[6] = {0, 0, 0, 2, 'O', 'K'};
        for (;;) {
            int n = recv(s, buffer.data(), static_cast<int>(buffer.size()), 0);
            if (n <= 0) break;
            for (int at = 0; at < n;) {
                if (headerHave < 4) {
                    header[headerHave++] = buffer[at++];
                    if (headerHave == 4) payloadLeft = hookclient::u32FromBytes(header);
                } else {
                    size_t take = std::min(payloadLeft, static_cast<size_t>(n - at));
                    payloadLeft -= take;
                    at += static_cast<int>(take);
                }
                if (headerHave == 4 && payloadLeft == 0) {
                    send(s, reply, sizeof reply, 0);
                    headerHave = 0;
                }
            }
        }
        closesocket(s);
    }

    SOCKET listener_ = INVALID_SOCKET;
    std::string address_;
    std::thread thread_;
};

// The log server's own framing and decoding of the burst, without sockets
// or threads (its sources built into this program): the bytes cut into
// frames in 64 KB reads, each request decoded and answered by the "OK"
// callback; against a walk over the frames' lengths alone. Best of 10.
void framingAlone(const std::vector<Exchange> &burst, long calls) {
    std::string bytes;
    for (const Exchange &e : burst) bytes += e.bytes;
    const unsigned char *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t kRead = 64 * 1024;
    double best = 1e9, walkBest = 1e9;
    long answered = 0, walked = 0;
    for (int round = 0; round < 10; ++round) {
        auto start = Clock::now();
        logsrv::FrameAssembler in;
        logsrv::Secret secret;
        logsrv::Peer peer;
        logsrv::Message message;
        std::vector<unsigned char> reply;
        answered = 0;
        for (size_t at = 0; at < bytes.size(); at += kRead) {
            std::list<logsrv::Payload> frames;
            in.feed(data + at, std::min(kRead, bytes.size() - at), &frames);
            for (auto &f : frames) answered += logsrv::answerRequest(f, secret, &peer, echoCallback, &message, &reply) > 0;
        }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        start = Clock::now();
        walked = 0;
        for (size_t at = 0; at + 4 <= bytes.size(); at += 4 + logsrv::readU32(data + at)) ++walked;
        walkBest = std::min(walkBest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::printf("  framing and decoding alone   : %7.2f ms  %6.3f us/call (%ld requests; the walk over the lengths: "
                "%.2f ms, %ld)\n",
                best * 1e3, best * 1e6 / calls, answered, walkBest * 1e3, walked);
}

void printBurst(const char *name, const BurstResult &r, long calls, const BurstResult *floor) {
    std::printf("  %-28s: %7.3f s %9.0f calls/s  CPU %6.2f us/call", name, r.seconds, calls / r.seconds,
                r.serverCpu * 1e6 / calls);
    if (floor) std::printf("  (x%.2f the floor's time, +%.2f us CPU/call)", r.seconds / floor->seconds,
                           (r.serverCpu - floor->serverCpu) * 1e6 / calls);
    std::printf("%s\n", r.ok ? "" : "  REPLIES MISSING");
}

}  // namespace

int main(int argc, char **argv) {
    long perRun = argc > 1 ? std::atol(argv[1]) : 20000;
    long burstCalls = argc > 2 ? std::atol(argv[2]) : 50000;

    HMODULE module = LoadLibraryA("logsrv32.dll");
    Library lib;
    lib.launch = win::procAddress<launchLogServer_t>(module, "launchLogServer");
    lib.address = win::procAddress<getLogServerAddr_t>(module, "getLogServerAddr");
    lib.shutdown = win::procAddress<shutdownLogServer_t>(module, "shutdownLogServer");
    if (!lib.launch || !lib.address || !lib.shutdown) {
        std::fprintf(stderr, "logsrv32.dll not found\n");
        return 1;
    }

    idleConnectionMemory(lib, 200);
    announcedFrameMemory(lib, 255, LOGSRV_MAX_FRAME);

    // The plug-in: output folder in the temporary folder, the handler writes code.jc.
    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    std::string out = std::string(tmp) + "mivbench_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(out.c_str(), nullptr);
    SetEnvironmentVariableA("QW_ROOT", out.c_str());  // no jprops.ini: the defaults
    Inspector_Initialize();
    Inspector_SetOption(OPT_OUTPUT_DIR, const_cast<char *>(out.c_str()));
    if (Inspector_SetOption(OPT_LOG_NAME, const_cast<char *>("bench")) != 0) {
        std::fprintf(stderr, "log server did not start\n");
        return 1;
    }
    // Echo and handler runs alternate, three rounds; the best of each is
    // kept, so that a moment of load from elsewhere weighs on neither side.
    const int kRounds = 3;
    const int hookCounts[] = {8, 256};
    double echoSeconds[2] = {1e9, 1e9}, handledSeconds[2] = {1e9, 1e9};
    long total = 0;
    bool allOk = true;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            int perHook = static_cast<int>(perRun / hookCounts[i]);
            long n = static_cast<long>(hookCounts[i]) * perHook;
            std::atomic<long> echoOk{0}, handledOk{0};
            intptr_t echo = launchEcho(lib);
            echoSeconds[i] = std::min(echoSeconds[i], drive(lib.address(echo), hookCounts[i], perHook, &echoOk));
            lib.shutdown(echo);
            handledSeconds[i] =
                std::min(handledSeconds[i], drive(pluginState().logServerAddress, hookCounts[i], perHook, &handledOk));
            total += n;
            allOk = allOk && echoOk == n && handledOk == n;
        }
    }
    // The burst: floor, "OK" callback and handler alternate, ten rounds.
    // The best time of each; the CPU time is the mean of all rounds, since
    // the system samples it in steps of 10 ms.
    const int kBurstRounds = 10;
    long burstItems = 0;
    std::vector<Exchange> burst = hookBurst(burstCalls, &burstItems);
    BurstResult bare, echoed, handled;
    auto keep = [](BurstResult *best, const BurstResult &r) {
        bool first = best->seconds == 1e9;
        best->ok = (first || best->ok) && r.ok;
        best->seconds = std::min(best->seconds, r.seconds);
        best->serverCpu = (first ? 0 : best->serverCpu) + r.serverCpu / kBurstRounds;
    };
    for (int round = 0; round < kBurstRounds; ++round) {
        {
            BareServer floor;
            keep(&bare, sendBurst(floor.address(), burst));
        }
        intptr_t echo = launchEcho(lib);
        keep(&echoed, sendBurst(lib.address(echo), burst));
        lib.shutdown(echo);
        keep(&handled, sendBurst(pluginState().logServerAddress, burst));
        total += burstItems;
        allOk = allOk && handled.ok;
    }
    Inspector_StopRecord();
    Inspector_Shutdown();
    std::string code = out + "\\code.jc";
    long recordedLines = countItemLines(code);

    for (int i = 0; i < 2; ++i) {
        long n = static_cast<long>(hookCounts[i]) * (perRun / hookCounts[i]);
        std::printf("%d hooks x %ld MULTI messages (one ~80-byte CODE item each), best of %d\n", hookCounts[i],
                    perRun / hookCounts[i], kRounds);
        std::printf("  echo server     : %8.3f s  %8.0f msg/s\n", echoSeconds[i], n / echoSeconds[i]);
        std::printf("  plug-in handler : %8.3f s  %8.0f msg/s\n", handledSeconds[i], n / handledSeconds[i]);
        std::printf("  ratio handled/echo throughput: %.2f\n", echoSeconds[i] / handledSeconds[i]);
    }
    std::printf("one hook's burst: %ld calls in batches of up to 512 (UNIQUE x4, then VARS + MULTI + LOG, "
                "pipelined), best of %d; CPU: the process's, less the sending thread's, mean of the rounds "
                "(wineserver's not counted)\n",
                burstCalls, kBurstRounds);
    framingAlone(burst, burstCalls);
    printBurst("bare TCP server (the floor)", bare, burstCalls, nullptr);
    printBurst("log server, \"OK\" callback", echoed, burstCalls, &bare);
    printBurst("log server, plug-in handler", handled, burstCalls, &bare);
    std::printf("messages lost: %ld (of %ld, by the lines of code.jc)\n", total - recordedLines, total);

    DeleteFileA(code.c_str());
    for (const char *f : {"imports.jc", "vars.jc", "callbacks.jc", "bench.asc"}) DeleteFileA((out + "\\" + f).c_str());
    RemoveDirectoryA(out.c_str());
    return recordedLines == total && allOk ? 0 : 2;
}
