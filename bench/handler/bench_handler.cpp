// The message handler's stage of a recording: a burst of calls as the hooks
// send them (per batch of up to 512 calls: UNIQUE for a variable name,
// IMPORTS, VARS, one MULTI with a CODE item per call, and LOG with a line
// per call), fed to handleRecorderMessage on one thread as a log-server
// worker calls it. Measured until the host has received its progress
// notification for every call (a callback that counts them, as a host
// does): the registry, the section writes, the notifications and the
// host's callbacks. The baseline, in the same run: the same bytes copied
// to a file, one write and one flush per message.
//
// bench_handler [calls]   (default 50000; five rounds: the best time of
// each, the CPU time of all)
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "companion/logsrv32.h"
#include "core/state.h"
#include "plugin/exports.h"
#include "sink/handler.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBatch = 512;

struct Message {
    std::string type;
    std::vector<std::string> args;
    std::vector<char *> argv;
};

std::vector<Message> burst(int calls) {
    std::vector<Message> messages;
    for (int first = 0; first < calls; first += kBatch) {
        int n = std::min(kBatch, calls - first);
        Message unique{"UNIQUE", {"qwhooks.variable.counter"}, {}};
        Message imports{"IMPORTS", {"import recbench.Counter;\n", "import java.rmi.Naming;\n"}, {}};
        Message vars{"VARS", {"Counter counter1;\n", "long result" + std::to_string(first % 4096) + ";\n"}, {}};
        Message multi{"MULTI", {}, {}};
        Message log{"LOG", {}, {}};
        for (int i = first; i < first + n; ++i) {
            std::string code = "result" + std::to_string(i % 4096) + " = counter1.next(" + std::to_string(i) +
                               "L, \"bench\");  // call " + std::to_string(i) + "\n";
            multi.args.push_back("CODE:" + code);
            log.args.push_back("qwhooks: recorded recbench.Counter.next(long, java.lang.String) #" +
                               std::to_string(i) + "\n");
        }
        for (Message *m : {&unique, &imports, &vars, &multi, &log}) messages.push_back(std::move(*m));
    }
    for (Message &m : messages) {
        for (std::string &a : m.args) m.argv.push_back(&a[0]);
    }
    return messages;
}

std::atomic<long> g_notified{0};
int countProgress(int, const char *) {
    ++g_notified;
    return 0;
}

double cpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto value = [](const FILETIME &f) {
        return (static_cast<unsigned long long>(f.dwHighDateTime) << 32 | f.dwLowDateTime) / 1e7;
    };
    return value(kernel) + value(user);
}

// The best time of the rounds; the CPU time of all of them (the process
// clock moves in ticks of several milliseconds, too coarse for one round).
struct Figures {
    double seconds = 1e9;
    double handled = 1e9;  // the handler: until the last message was answered
    double cpu = 0;
    int rounds = 0;
};

void keepBest(Figures &best, double seconds, double cpu) {
    best.seconds = std::min(best.seconds, seconds);
    best.cpu += cpu;
    ++best.rounds;
}

// The handler, until every call's notification has reached the host.
bool runHandler(std::vector<Message> &messages, long calls, Figures &best) {
    long notifiedBefore = g_notified;
    double cpu0 = cpuSeconds();
    auto t0 = Clock::now();
    bool ok = true;
    char reply[LOGSRV_REPLY_CAPACITY];
    for (Message &m : messages) {
        RecorderMessage r = {&m.type[0], static_cast<short>(m.argv.size()), m.argv.data()};
        int length = 0;
        ok = handleRecorderMessage(&r, reply, &length) == 0 && ok;
    }
    best.handled = std::min(best.handled, std::chrono::duration<double>(Clock::now() - t0).count());
    auto until = Clock::now() + std::chrono::seconds(60);
    while (g_notified - notifiedBefore < calls && Clock::now() < until) Sleep(0);
    keepBest(best, std::chrono::duration<double>(Clock::now() - t0).count(), cpuSeconds() - cpu0);
    return ok && g_notified - notifiedBefore == calls;
}

// The same bytes (line ends stored as the sections store them) to a file,
// one write and one flush per message.
void runCopy(const std::vector<Message> &messages, const std::string &path, Figures &best) {
    std::string stored;
    double cpu0 = cpuSeconds();
    auto t0 = Clock::now();
    FILE *f = std::fopen(path.c_str(), "wb");
    for (const Message &m : messages) {
        stored.clear();
        for (const std::string &a : m.args) {
            for (char c : a) {
                if (c == '\n') stored += '\r';
                stored += c;
            }
        }
        std::fwrite(stored.data(), 1, stored.size(), f);
        std::fflush(f);
    }
    std::fclose(f);
    keepBest(best, std::chrono::duration<double>(Clock::now() - t0).count(), cpuSeconds() - cpu0);
}

}  // namespace

int main(int argc, char **argv) {
    long calls = argc > 1 ? std::atol(argv[1]) : 50000;
    std::vector<Message> messages = burst(static_cast<int>(calls));

    char tmp[MAX_PATH];
    GetTempPathA(sizeof tmp, tmp);
    std::string out = std::string(tmp) + "mivbench_handler_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(out.c_str(), nullptr);
    SetEnvironmentVariableA("QW_ROOT", out.c_str());  // no jprops.ini: the defaults
    Inspector_Initialize();
    Inspector_RegisterProgressNotification(countProgress, 0);
    Inspector_SetOption(OPT_OUTPUT_DIR, const_cast<char *>(out.c_str()));
    if (Inspector_SetOption(OPT_LOG_NAME, const_cast<char *>("bench")) != 0) {
        std::fprintf(stderr, "the sections were not opened (no log server)\n");
        return 1;
    }
    const int kRounds = 5;
    Figures handler, copy;
    bool ok = true;
    std::string copyPath = out + "\\copy.txt";
    for (int round = 0; round < kRounds; ++round) {
        runCopy(messages, copyPath, copy);
        ok = runHandler(messages, calls, handler) && ok;
    }
    Inspector_StopRecord();
    Inspector_Shutdown();

    std::printf("%ld calls in %zu messages (batches of %d: UNIQUE, IMPORTS, VARS, MULTI, LOG), %d rounds\n", calls,
                messages.size(), kBatch, kRounds);
    auto cpuPerCall = [&](const Figures &f) { return f.cpu * 1e6 / (static_cast<double>(calls) * f.rounds); };
    std::printf("  copy of the bytes : best %8.3f s  %9.0f calls/s  CPU %6.2f us/call\n", copy.seconds,
                calls / copy.seconds, cpuPerCall(copy));
    std::printf("  handler           : best %8.3f s  %9.0f calls/s  CPU %6.2f us/call\n", handler.seconds,
                calls / handler.seconds, cpuPerCall(handler));
    std::printf("  of which answered : best %8.3f s  %9.0f calls/s (the rest: notifications still reaching the host)\n",
                handler.handled, calls / handler.handled);
    std::printf("  ratio handler/copy: time %.2f, CPU %.2f\n", handler.seconds / copy.seconds,
                copy.cpu > 0 ? handler.cpu / copy.cpu : 0.0);
    if (!ok) std::printf("  FAILED: a message was refused or a notification did not reach the host\n");

    DeleteFileA(copyPath.c_str());
    for (const char *f : {"code.jc", "imports.jc", "vars.jc", "callbacks.jc", "bench.asc"}) {
        DeleteFileA((out + "\\" + f).c_str());
    }
    RemoveDirectoryA(out.c_str());
    return ok ? 0 : 2;
}
