// logsrv_probe MODE: runs a log server with connections open (one silent,
// one in the middle of a frame) and ends the process the way MODE says; the
// tests check that the process then really ends.
//   exit-in-callback   the callback calls exit(3)
//   throw-in-callback  the callback throws: the exception cannot reach the
//                      server's module, so the runtime ends the process
//   exit-from-thread   another thread calls exit(3) while a callback runs
//   return-from-main   main returns 3 while the server runs
#include <winsock2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "companion/logsrv32.h"
#include "hooks/client/logclient.h"
#include "win/module.h"

namespace {

std::string g_mode;

int probeCallback(RecorderMessage *message, char *reply, int *replyLength) {
    if (g_mode == "exit-in-callback") std::exit(3);
    if (g_mode == "throw-in-callback") throw std::runtime_error("a fault in the host's handler");
    if (g_mode == "exit-from-thread") Sleep(INFINITE);
    std::memcpy(reply, "OK", 2);
    *replyLength = 2;
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: logsrv_probe MODE\n");
        return 2;
    }
    g_mode = argv[1];
    HMODULE lib = LoadLibraryA("logsrv32.dll");
    auto launch = win::procAddress<launchLogServer_t>(lib, "launchLogServer");
    auto address = win::procAddress<getLogServerAddr_t>(lib, "getLogServerAddr");
    if (!launch || !address) return 2;
    intptr_t h = launch(0, probeCallback);
    if (h <= 0) return 2;

    hookclient::LogClient silent, halfway, hook;
    if (!silent.connect(address(h)) || !halfway.connect(address(h)) || !hook.connect(address(h))) return 2;
    halfway.sendBytes(hookclient::u32Bytes(100) + "abc");
    std::unique_ptr<std::thread> exiter;
    if (g_mode == "exit-from-thread") {
        exiter = std::make_unique<std::thread>([] {
            Sleep(500);  // the callback is running by then
            std::exit(3);
        });
    }
    std::string reply;
    bool answered = hook.request("GO", {}, &reply);
    if (g_mode == "return-from-main") return answered ? 3 : 2;
    Sleep(INFINITE);  // the process ends from elsewhere
    return 2;
}
