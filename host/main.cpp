// mivhost.exe: a stand-in for the host application, driving mivjava.dll the
// way the host does, one command at a time.
#include <cstdio>
#include <cstring>

#include "host/commands.h"

namespace {

// Lists every registered command with its name padded to eight columns, followed by its one-line
// summary.
void usage(FILE *out) {
    std::fprintf(out, "Usage: mivhost <command> [options]\n       mivhost --help\n\nCommands:\n");
    for (const host::Command &c : host::commands()) {
        std::fprintf(out, "  %-8s %s\n", c.name, c.summary);
    }
    std::fprintf(out, "\n\"mivhost <command> --help\" describes a command.\n");
}

bool isHelp(const char *arg) {
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "/?") == 0;
}

}  // namespace

// With no command at all the usage goes to stderr with the usage code. A bare help option prints
// the same text to stdout and succeeds.
int main(int argc, char **argv) {
    if (argc < 2) {
        usage(stderr);
        return host::kExitUsage;
    }
    if (isHelp(argv[1])) {
        usage(stdout);
        return host::kExitOk;
    }
    const host::Command *command = host::findCommand(argv[1]);
    if (!command) {
        std::fprintf(stderr, "mivhost: unknown command \"%s\"\n\n", argv[1]);
        usage(stderr);
        return host::kExitUsage;
    }
    // A help option anywhere after the command wins over running it, so "mivhost install --into X
    // --help" only prints that command's help.
    for (int i = 2; i < argc; ++i) {
        if (isHelp(argv[i])) {
            std::printf("Usage: mivhost %s %s\n\n%s\n\n%s", command->name, command->synopsis, command->summary,
                        command->details);
            return host::kExitOk;
        }
    }
    // The command sees its own name as argv[0] and its options from index 1.
    int code = command->run(argc - 1, argv + 1);
    std::fflush(stdout);
    return code;
}
