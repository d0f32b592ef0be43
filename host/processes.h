// The processes that a recording left running: the Windows processes that
// descend from this one (the command interpreter of the application and its
// console), and the recorded VM, which under Wine is a program of the host
// system. Each is ended by its id.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace host {

struct ProcessInfo {
    DWORD id;
    std::string name;
};

// The processes descending from `root` (children, their children, ...),
// deepest first.
std::vector<ProcessInfo> descendantsOf(DWORD root);

// Ends the process of that id; true when it is gone.
bool endProcess(DWORD id);

// Ends a program of the host system by its id (under Wine: /bin/kill runs
// with the id); true when it is gone within a few seconds.
bool endHostProgram(unsigned long id);

// The programs of the host system descending from `id` (their parents as
// Z:\proc\<n>\stat tells them), deepest first; empty outside Wine.
std::vector<unsigned long> hostProgramDescendants(unsigned long id);

// The parent that a line of /proc/<n>/stat names ("N (name) S PARENT ...");
// 0 when the line says none.
unsigned long parentInStat(const std::string &stat);

}  // namespace host
