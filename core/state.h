// The plug-in state: one module-wide record read by every subsystem.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>

#include "core/hostapi.h"

// An owned text that may be absent ("none").
struct OptionalText {
    bool set = false;
    std::string text;
    void reset() { set = false; text.clear(); }
    void assign(const char *s) { set = true; text = s; }
};

// The start-recording record with owned texts: the plug-in's own copy of
// what the host passed, and what the page hands to the host.
struct StartRecCopy {
    std::string application;
    std::string workingDir;
    std::string url;
    std::string parameters;
    int vendorType = 0;
    int vuserKind = 0;
    int autType = 0;
    int vendorClasses = 0;
};

struct PluginState {
    bool initialized = false;
    bool logServerAvailable = true;
    OptionalText outputDir;          // always ends in a backslash when set
    OptionalText scriptConfigFile;
    OptionalText logName;
    std::string logFileName;         // log name + ".asc"; empty at first
    StartRecCopy startRec;
    int vuserKind = VuserJava;       // a VuserKind
    int otherGroupVendorClasses = 0;
    intptr_t logServerHandle = 0;
    const char *logServerAddress = nullptr;  // owned by the log server
    int logServerPort = 0;
    // The recording's secret that hooks present to the log server
    // (hexadecimal); empty while no server runs.
    std::string logServerSecret;
    ProgressCallback progressCallback = nullptr;
    int progressContext = 0;
    HMODULE module = nullptr;
    // The recorded VM or browser as the script header names it; set by the
    // start of a recording, empty when never set.
    std::string vmVersionText;
    // Set at load, cleared by the first Inspector_GetExtraFileList.
    bool sizeQueryPending = true;
    // The size that first call answered: the host's buffer for every later
    // filling call (0 while not asked).
    int extraFileListCapacity = 0;
};

PluginState &pluginState();

// outputDir + name, or name alone when no output directory is set.
std::string outputPath(const char *name);
