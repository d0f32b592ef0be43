// Throughput of the log server with the plug-in's message handler, against
// the same server and framing with a callback that only answers "OK".
//
// bench_logserver [hooks] [messages per hook]
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "companion/logsrv32.h"
#include "hooks/client/logclient.h"
#include "plugin/exports.h"
#include "core/state.h"

namespace {

using Clock = std::chrono::steady_clock;

int echoCallback(RecorderMessage *, char *reply, int *replyLength) {
    reply[0] = 'O';
    reply[1] = 'K';
    *replyLength = 2;
    return 0;
}

// Sends the traffic from `hooks` threads; returns seconds, counts OK replies.
double drive(const std::string &address, int hooks, int perHook, std::atomic<long> *ok) {
    auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int h = 0; h < hooks; ++h) {
        threads.emplace_back([&, h] {
            hookclient::LogClient client;
            if (!client.connect(address)) return;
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
    int hooks = argc > 1 ? std::atoi(argv[1]) : 8;
    int perHook = argc > 2 ? std::atoi(argv[2]) : 20000;
    long total = static_cast<long>(hooks) * perHook;

    HMODULE lib = LoadLibraryA("logsrv32.dll");
    auto launch = reinterpret_cast<launchLogServer_t>(reinterpret_cast<void *>(GetProcAddress(lib, "launchLogServer")));
    auto address = reinterpret_cast<getLogServerAddr_t>(reinterpret_cast<void *>(GetProcAddress(lib, "getLogServerAddr")));
    auto shutdown = reinterpret_cast<shutdownLogServer_t>(reinterpret_cast<void *>(GetProcAddress(lib, "shutdownLogServer")));
    if (!launch || !address || !shutdown) {
        std::fprintf(stderr, "logsrv32.dll not found\n");
        return 1;
    }

    // Baseline: the echo server.
    intptr_t echo = -1;
    for (int port = 17500; port < 17600 && echo < 0; ++port) echo = launch(port, echoCallback);
    std::atomic<long> echoOk{0};
    double echoSeconds = drive(address(echo), hooks, perHook, &echoOk);
    shutdown(echo);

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
    std::atomic<long> handledOk{0};
    double handledSeconds = drive(pluginState().logServerAddress, hooks, perHook, &handledOk);
    Inspector_StopRecord();
    Inspector_Shutdown();
    std::string code = out + "\\code.jc";
    long lines = countLines(code);
    // Splits add 6 lines each (3000 items a part by default).
    long splits = (total - 1) / 3000;
    long recordedLines = lines - 6 * splits;

    std::printf("log server, %d hooks x %d MULTI messages (one ~80-byte CODE item each)\n", hooks, perHook);
    std::printf("  echo server     : %8.3f s  %10.0f msg/s  (%ld OK)\n", echoSeconds, total / echoSeconds, echoOk.load());
    std::printf("  plug-in handler : %8.3f s  %10.0f msg/s  (%ld OK, %ld recorded lines in code.jc)\n", handledSeconds,
                total / handledSeconds, handledOk.load(), recordedLines);
    std::printf("  ratio handled/echo throughput: %.2f (goal >= 0.50)\n", echoSeconds / handledSeconds);
    std::printf("  messages lost: %ld\n", total - recordedLines);

    DeleteFileA(code.c_str());
    for (const char *f : {"imports.jc", "vars.jc", "callbacks.jc", "bench.asc"}) DeleteFileA((out + "\\" + f).c_str());
    RemoveDirectoryA(out.c_str());
    return recordedLines == total && handledOk == total ? 0 : 2;
}
