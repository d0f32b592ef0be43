/*
 * Writes the APPLICATION INFO block to the LOG section. It reads availability, start-recording
 * parameters and the log-server address from the shared plugin state, stamps the local wall-clock
 * time, and puts placeholders in place of missing texts.
 */
#include "launch/appinfo.h"

#include <string>

#include "core/clock.h"
#include "core/loglevel.h"
#include "core/state.h"
#include "sink/sections.h"

namespace {
const char *orText(const char *value, const char *fallback) { return value && *value ? value : fallback; }
}  // namespace

void writeApplicationInfo(const char *commandLine, const char *workingDir, const char *classPath) {
    const PluginState &s = pluginState();
    if (!s.logServerAvailable || !isLogOn()) return;
    std::string when = localTimeText(wallClockNow());
    writeSection("LOG",
                 "-------------------->\nAPPLICATION INFO    :\nLaunch Application  : %s\n"
                 "Working Directory   : %s\nApplication Params  : %s\nClasspath           : %s\n"
                 "Log Server Port     : %s    (Rec Time: %s)\n",
                 orText(commandLine, "<Unspecified!>"), orText(workingDir, "<Unspecified!>"),
                 orText(s.startRec.parameters.c_str(), "<none>"), orText(classPath, "<none>"),
                 s.logServerAddress ? s.logServerAddress : "", when.c_str());
}
