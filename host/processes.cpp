#include "host/processes.h"

#include <tlhelp32.h>

#include <functional>
#include <string>

#include "host/appwatch.h"
#include "win/handle.h"

namespace host {

std::vector<ProcessInfo> descendantsOf(DWORD root) {
    struct Entry {
        DWORD id, parent;
        std::string name;
    };
    std::vector<Entry> all;
    win::Handle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snap) {
        PROCESSENTRY32 e = {};
        e.dwSize = sizeof e;
        for (BOOL more = Process32First(snap.get(), &e); more; more = Process32Next(snap.get(), &e)) {
            all.push_back({e.th32ProcessID, e.th32ParentProcessID, e.szExeFile});
        }
    }
    std::vector<ProcessInfo> out;
    std::function<void(DWORD, int)> visit = [&](DWORD parent, int depth) {
        if (depth > 32) return;
        for (const Entry &e : all) {
            if (e.parent != parent || e.id == parent || e.id == root) continue;
            visit(e.id, depth + 1);
            out.push_back({e.id, e.name});
        }
    };
    visit(root, 0);
    return out;
}

bool endProcess(DWORD id) {
    win::Handle h(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (!h) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    TerminateProcess(h.get(), 1);
    return WaitForSingleObject(h.get(), 5000) == WAIT_OBJECT_0;
}

bool endHostProgram(unsigned long id) {
    if (!processRuns(id)) return true;
    std::string command = "Z:\\bin\\kill " + std::to_string(id);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA("Z:\\bin\\kill", &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &si, &pi)) {
        return false;
    }
    win::Handle process(pi.hProcess);
    win::Handle thread(pi.hThread);
    for (int i = 0; i < 50 && processRuns(id); ++i) Sleep(100);
    return !processRuns(id);
}

}  // namespace host
