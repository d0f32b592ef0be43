// Inspector_StopRecord: closes what the log name opened and undoes what the
// start of the recording changed.
#include "plugin/exports.h"
#include "plugin/logserver.h"
#include "plugin/state.h"
#include "sink/sections.h"

extern "C" int Inspector_StopRecord(void) {
    const PluginState &s = pluginState();
    int result = s.initialized ? 0 : -1;
    if (s.initialized && s.logServerAvailable) {
        stopLogServer();
        for (const char *section : {"IMPORTS", "VARS", "CODE", "LOG", "CALLBACK"}) closeSection(section);
    }
    return result;
}
