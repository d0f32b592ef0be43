// The log server: committed memory per idle connection and for frames
// announced but not sent, then the throughput with the plug-in's message
// handler at 8 and 256 hooks, against the same server and framing with a
// callback that only answers "OK".
//
// bench_logserver [messages per run]
#include <winsock2.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "companion/logsrv32.h"
#include "core/state.h"
#include "hooks/client/logclient.h"
#include "plugin/exports.h"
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

long countLines(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    long lines = 0;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        for (size_t i = 0; i < n; ++i) lines += buf[i] == '\n';
    std::fclose(f);
    return lines;
}

}  // namespace

int main(int argc, char **argv) {
    long perRun = argc > 1 ? std::atol(argv[1]) : 40000;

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

    const int hookCounts[] = {8, 256};
    double echoSeconds[2];
    long echoOk[2];
    for (int i = 0; i < 2; ++i) {
        intptr_t echo = launchEcho(lib);
        std::atomic<long> ok{0};
        echoSeconds[i] = drive(lib.address(echo), hookCounts[i], static_cast<int>(perRun / hookCounts[i]), &ok);
        echoOk[i] = ok;
        lib.shutdown(echo);
    }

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
    double handledSeconds[2];
    long handledOk[2], total = 0;
    for (int i = 0; i < 2; ++i) {
        std::atomic<long> ok{0};
        int perHook = static_cast<int>(perRun / hookCounts[i]);
        handledSeconds[i] = drive(pluginState().logServerAddress, hookCounts[i], perHook, &ok);
        handledOk[i] = ok;
        total += static_cast<long>(hookCounts[i]) * perHook;
    }
    Inspector_StopRecord();
    Inspector_Shutdown();
    std::string code = out + "\\code.jc";
    // Splits add 6 lines each (3000 items a part by default).
    long recordedLines = countLines(code) - 6 * ((total - 1) / 3000);

    bool allOk = true;
    for (int i = 0; i < 2; ++i) {
        long n = static_cast<long>(hookCounts[i]) * (perRun / hookCounts[i]);
        std::printf("%d hooks x %ld MULTI messages (one ~80-byte CODE item each)\n", hookCounts[i],
                    perRun / hookCounts[i]);
        std::printf("  echo server     : %8.3f s  %8.0f msg/s  (%ld OK)\n", echoSeconds[i], n / echoSeconds[i],
                    echoOk[i]);
        std::printf("  plug-in handler : %8.3f s  %8.0f msg/s  (%ld OK)\n", handledSeconds[i],
                    n / handledSeconds[i], handledOk[i]);
        std::printf("  ratio handled/echo throughput: %.2f\n", echoSeconds[i] / handledSeconds[i]);
        allOk = allOk && handledOk[i] == n && echoOk[i] == n;
    }
    std::printf("messages lost: %ld (of %ld, by the lines of code.jc)\n", total - recordedLines, total);

    DeleteFileA(code.c_str());
    for (const char *f : {"imports.jc", "vars.jc", "callbacks.jc", "bench.asc"}) DeleteFileA((out + "\\" + f).c_str());
    RemoveDirectoryA(out.c_str());
    return recordedLines == total && allOk ? 0 : 2;
}
