/*
 * Runs a child whose standard output and error share one anonymous pipe and reads that pipe by
 * polling. captureOutput alternates drain, which reads only what the pipe already holds, with 20
 * ms waits on the process until it exits or the time runs out. Output past kMaxKept is still read
 * and then dropped, so the child never stalls on a full pipe.
 */
#include "suite/jvenvkit/capture.h"

#include <windows.h>

#include <vector>

#include "win/handle.h"

namespace jvenvkit {
namespace {

// More than any version banner; the rest is read and dropped.
constexpr size_t kMaxKept = 1u << 20;

void drain(HANDLE pipe, std::string &output) {
    char chunk[4096];
    for (;;) {
        DWORD avail = 0;
        // Peeking first means ReadFile is only called when data is waiting, so it never blocks the
        // polling loop; a broken pipe also ends the drain.
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &avail, nullptr) || avail == 0) return;
        DWORD got = 0;
        if (!ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) || got == 0) return;
        // Whole chunks are appended, so the kept text can pass kMaxKept by less than one chunk.
        if (output.size() < kMaxKept) output.append(chunk, got);
    }
}

}  // namespace

bool captureOutput(const std::string &exe, const std::string &commandLine, unsigned timeoutMs,
                   std::string &output) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readRaw = nullptr;
    HANDLE writeRaw = nullptr;
    if (!CreatePipe(&readRaw, &writeRaw, &inherit, 0)) return false;
    win::Handle readEnd(readRaw);
    win::Handle writeEnd(writeRaw);
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    win::Handle input(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                  OPEN_EXISTING, 0, nullptr));

    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = input.valid() ? input.get() : nullptr;
    si.hStdOutput = writeEnd.get();
    si.hStdError = writeEnd.get();
    PROCESS_INFORMATION pi = {};
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    if (!CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi)) {
        return false;
    }
    win::Handle process(pi.hProcess);
    win::Handle thread(pi.hThread);
    writeEnd.reset();  // only the child holds the writing end now

    output.clear();
    DWORD start = GetTickCount();
    for (;;) {
        drain(readEnd.get(), output);
        DWORD wait = WaitForSingleObject(process.get(), 20);
        if (wait == WAIT_OBJECT_0) break;
        // Unsigned subtraction keeps the elapsed time right when GetTickCount wraps around.
        if (GetTickCount() - start > timeoutMs) {
            TerminateProcess(process.get(), 1);
            WaitForSingleObject(process.get(), 5000);
            return false;
        }
    }
    // Picks up output written just before the process ended.
    drain(readEnd.get(), output);
    return true;
}

}  // namespace jvenvkit
