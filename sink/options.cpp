// The options that the host sets before a recording.
#include "sink/options.h"

#include <stdint.h>

#include <cstring>
#include <new>

#include "core/state.h"
#include "sink/logserver.h"
#include "sink/registry.h"
#include "sink/sections.h"
#include "win/msgbox.h"

namespace {

// A null text option becomes the empty string, so no string is ever built from a null pointer.
const char *textOr(const void *value) { return value ? static_cast<const char *>(value) : ""; }
// Numeric options come packed in the pointer value itself, which is narrowed to int through
// intptr_t.
int intOf(const void *value) { return static_cast<int>(reinterpret_cast<intptr_t>(value)); }

int setOutputDir(const char *dir) {
    PluginState &s = pluginState();
    // The old directory is reset before the new one is built, so when memory runs out the function
    // yields -1 and the old value is not restored.
    s.outputDir.reset();
    try {
        std::string text = dir;
        // A trailing backslash is added when missing: "C:\rec" becomes "C:\rec\", and an empty
        // directory becomes "\".
        if (text.empty() || text.back() != '\\') text += '\\';
        s.outputDir.set = true;
        s.outputDir.text = std::move(text);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return 0;
}

// The log name: shuts down a server that still runs, opens the section
// files, resets the registry and starts the log server.
int setLogName(const char *name) {
    PluginState &s = pluginState();
    s.logName.reset();
    try {
        std::string text = name;
        // One trailing dot is dropped, so "run." gives the log file "run.asc" and not "run..asc".
        if (!text.empty() && text.back() == '.') text.pop_back();
        s.logName.assign(text.c_str());
        // The whole name is kept, whatever its length.
        s.logFileName = text + ".asc";
    } catch (const std::bad_alloc &) {
        return -1;
    }
    // Without the log-server library only the names are stored: no section is opened and no server
    // is started.
    if (!s.logServerAvailable) return 0;

    // One server at a time: the one of an earlier log name ends first.
    if (logServerRuns()) stopLogServer();
    // Each section is opened with mode "w" before the registry reset and the server start, so the
    // handler's first messages find them open.
    for (const char *section : {"IMPORTS", "VARS", "CODE", "LOG", "CALLBACK"}) openSection(section, "w");
    resetRegistry();
    startLogServer();
    // A null address means no port in the range could be launched. stopLogServer clears the
    // address, so a previous server's address cannot pass this check.
    if (!s.logServerAddress) {
        win::messageBox(nullptr,
                        "Failed to launch the log server.\rUnable to find a free port address for server.",
                        "Log Server Warning", MB_ICONWARNING);
        return -1;
    }
    return 0;
}

void applyStartRecInfo(const StartRecInfo *info) {
    StartRecCopy &c = pluginState().startRec;
    c.application = textOr(info->application);
    c.parameters = textOr(info->parameters);
    c.workingDir = textOr(info->workingDir);
    c.autType = info->autType;
    c.url = textOr(info->url);
    c.vendorType = info->vendorType;
    c.vendorClasses = info->vendorClasses;
    c.vuserKind = info->vuserKind;
}

}  // namespace

int setOption(int id, void *value) {
    PluginState &s = pluginState();
    // Every option is refused with -1 until initialisation has been done.
    if (!s.initialized) return -1;
    StartRecCopy &c = s.startRec;
    switch (id) {
    case OPT_OUTPUT_DIR: return setOutputDir(textOr(value));
    case OPT_SCRIPT_CONFIG_FILE: s.scriptConfigFile.assign(textOr(value)); return 0;
    case OPT_LOG_NAME: return setLogName(textOr(value));
    case OPT_START_REC_INFO:
        // A null StartRecInfo is accepted and changes nothing.
        if (value) applyStartRecInfo(static_cast<const StartRecInfo *>(value));
        return 0;
    case OPT_APPLICATION: c.application = textOr(value); return 0;
    case OPT_PARAMETERS: c.parameters = textOr(value); return 0;
    case OPT_WORKING_DIR: c.workingDir = textOr(value); return 0;
    case OPT_AUT_TYPE: c.autType = intOf(value); return 0;
    case OPT_URL: c.url = textOr(value); return 0;
    case OPT_VENDOR_TYPE: c.vendorType = intOf(value); return 0;
    case OPT_VENDOR_CLASSES: c.vendorClasses = intOf(value); return 0;
    case OPT_VUSER_KIND: c.vuserKind = intOf(value); return 0;
    default: return -1;
    }
}
