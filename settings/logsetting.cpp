#include "settings/logsetting.h"

#include <windows.h>

#include <cstring>

#include "companion/jvenvkit.h"
#include "core/loglevel.h"
#include "core/state.h"

namespace {

struct LevelName {
    const char *name;
    int level;
};
const LevelName kLevels[] = {
    {"None", 0}, {"Brief", 1}, {"Detailed", 2}, {"Debug", 3}, {"Custom", -1},
};

}  // namespace

void readLogLevel() {
    char text[10] = "";
    getJpropsValue("jprops.ini", "Debug", "RecorderLogLevel", "Brief", text, sizeof text);
    for (const LevelName &l : kLevels) {
        if (std::strcmp(text, l.name) == 0) setLogLevel(l.level);
    }
    // Only inside an output directory: without one there is no old log of
    // the hooks to remove.
    const PluginState &s = pluginState();
    if (s.outputDir.set && !s.outputDir.text.empty()) DeleteFileA(outputPath("hook.log").c_str());
}
