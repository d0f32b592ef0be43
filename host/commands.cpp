/*
 * Holds the command table, built once on first use, and finds a command by its exact,
 * case-sensitive name, giving nullptr when none matches.
 */
#include "host/commands.h"

#include <cstring>

namespace host {

const std::vector<Command> &commands() {
    static const std::vector<Command> all = {
        dialogCommand(),
        recordCommand(),
        installCommand(),
    };
    return all;
}

const Command *findCommand(const char *name) {
    for (const Command &c : commands()) {
        if (std::strcmp(c.name, name) == 0) return &c;
    }
    return nullptr;
}

}  // namespace host
