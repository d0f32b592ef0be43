// The commands of mivhost.exe. A command lives in a file of its own and is
// listed once in commands.cpp.
#pragma once
#include <vector>

namespace host {

struct Command {
    const char *name;
    const char *synopsis;  // the arguments, for the usage line
    const char *summary;   // one line
    const char *details;   // the options and the results, for "<command> --help"
    int (*run)(int argc, char **argv);  // argv[0] is the command's name
};

// Exit codes shared by the commands.
enum ExitCode {
    kExitOk = 0,
    kExitCancelled = 1,
    kExitUsage = 2,
    kExitFailure = 3,
    kExitRefused = 4,
};

const std::vector<Command> &commands();
const Command *findCommand(const char *name);

// The commands (one file each).
Command dialogCommand();
Command recordCommand();
Command installCommand();

}  // namespace host
