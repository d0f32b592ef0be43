/*
 * Finds and ends processes left over from a recording. Windows processes are found through a
 * Toolhelp snapshot; host-system programs under Wine are found through Z:\proc and ended with
 * Z:\bin\kill. Each tree walk first reads a flat list of (process, parent) pairs and then recurses
 * from the root. A child is appended only after all of its own descendants, so every result comes
 * deepest first. endProcess and endHostProgram each end a single id and then wait for it to
 * disappear.
 */
#include "host/processes.h"

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "host/appwatch.h"
#include "host/readall.h"
#include "win/files.h"
#include "win/handle.h"

namespace host {

std::vector<ProcessInfo> descendantsOf(DWORD root) {
    struct Entry {
        DWORD id, parent;
        std::string name;
    };
    std::vector<Entry> all;
    // When the snapshot cannot be taken, `all` stays empty and the result has no processes.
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
        // The depth limit of 32 bounds the recursion, even if recycled process ids make the parent
        // links loop.
        if (depth > 32) return;
        for (const Entry &e : all) {
            // An entry that names itself as its parent, or that points back to the root, would
            // recurse forever, so both are skipped.
            if (e.parent != parent || e.id == parent || e.id == root) continue;
            visit(e.id, depth + 1);
            // The entry is appended after its subtree has been visited. For root→A→B this gives
            // [B, A], so children are ended before their parents.
            out.push_back({e.id, e.name});
        }
    };
    visit(root, 0);
    return out;
}

bool endProcess(DWORD id) {
    win::Handle h(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    // OpenProcess gives ERROR_INVALID_PARAMETER for an id that does not exist, and that counts as
    // already gone. Any other failure, such as a denied access, returns false.
    if (!h) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    TerminateProcess(h.get(), 1);
    // Waits up to 5 s for the process to exit.
    return WaitForSingleObject(h.get(), 5000) == WAIT_OBJECT_0;
}

bool endHostProgram(unsigned long id) {
    // A program that has already gone needs no kill, so the function returns true at once.
    if (!processRuns(id)) return true;
    // The command line repeats the program path as argv[0]. CreateProcessA may write into this
    // buffer, which is why it gets &command[0] rather than c_str().
    std::string command = "Z:\\bin\\kill " + std::to_string(id);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA("Z:\\bin\\kill", &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &si, &pi)) {
        return false;
    }
    // Both handles are only wrapped so that they get closed. The exit of kill itself is never
    // waited on; only the target is polled.
    win::Handle process(pi.hProcess);
    win::Handle thread(pi.hThread);
    // Polls the target up to 50 times at 100 ms, which is 5 s in all.
    for (int i = 0; i < 50 && processRuns(id); ++i) Sleep(100);
    return !processRuns(id);
}

// For "12 (a b) c) S 45 ..." the last ")" is the one after "c", and " S 45" gives the state 'S'
// and the parent 45. Without a ")" or without both fields the result is 0.
unsigned long parentInStat(const std::string &stat) {
    // The name may hold blanks and parentheses: the state follows the last ")".
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    unsigned long parent = 0;
    char state = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %lu", &state, &parent) != 2) return 0;
    return parent;
}

std::vector<unsigned long> hostProgramDescendants(unsigned long id) {
    std::vector<std::pair<unsigned long, unsigned long>> all;  // process, parent
    // Z:\proc\self exists only where the host's /proc is visible, that is under Wine. Elsewhere
    // the result is empty.
    if (!win::isFolder("Z:\\proc\\self")) return {};
    WIN32_FIND_DATAA found;
    win::Find search(FindFirstFileA("Z:\\proc\\*", &found));
    if (!search.valid()) return {};
    do {
        char *end = nullptr;
        unsigned long pid = std::strtoul(found.cFileName, &end, 10);
        // Names that are not wholly decimal, such as "self", "." and "..", are skipped.
        if (pid == 0 || *end) continue;
        unsigned long parent = parentInStat(readAll("Z:\\proc\\" + std::to_string(pid) + "\\stat"));
        // A stat file that cannot be read or parsed gives parent 0, and that process is left out
        // of the list.
        if (parent) all.emplace_back(pid, parent);
    } while (FindNextFileA(search.get(), &found));
    std::vector<unsigned long> out;
    std::function<void(unsigned long, int)> visit = [&](unsigned long parent, int depth) {
        if (depth > 32) return;
        for (const auto &p : all) {
            // `id` itself is never listed, even if some entry names it as its own child.
            if (p.second != parent || p.first == id) continue;
            visit(p.first, depth + 1);
            out.push_back(p.first);
        }
    };
    visit(id, 0);
    return out;
}

}  // namespace host
