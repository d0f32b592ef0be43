/*
 * One static record, created on first use; outputPath simply concatenates, relying on outputDir's
 * trailing backslash.
 */
#include "core/state.h"

PluginState &pluginState() {
    static PluginState state;
    return state;
}

std::string outputPath(const char *name) {
    const PluginState &s = pluginState();
    return (s.outputDir.set ? s.outputDir.text : std::string()) + name;
}
