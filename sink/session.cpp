// The host calls that set or report the plug-in state.
#include "sink/session.h"

#include <cstring>

#include "core/state.h"
#include "mivjava_version.h"
#include "sink/logserver.h"

namespace {

const char kDescription[] = MIVJAVA_DESCRIPTION;
const char kBuildNumber[] = MIVJAVA_BUILD_TEXT;
constexpr int kMajorVersion = MIVJAVA_VERSION_MAJOR;
constexpr int kMinorVersion = MIVJAVA_VERSION_MINOR;

// Copies with a bound of `size` characters including the terminator.
void copyBounded(char *out, const char *text, size_t size) {
    size_t n = std::strlen(text);
    if (n >= size) n = size - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

}  // namespace

int initializePlugin() {
    PluginState &s = pluginState();
    if (s.logServerAvailable) s.logServerAvailable = loadLogServerLibrary() != 0;
    s.initialized = true;
    return 0;
}

int shutdownPlugin() {
    PluginState &s = pluginState();
    s.outputDir.reset();
    s.logName.reset();
    s.scriptConfigFile.reset();
    s.initialized = false;
    return 0;
}

int setVuserType(const char *type) {
    PluginState &s = pluginState();
    if (type && std::strstr(type, "Rmi")) {
        s.vuserKind = VuserRmi;
        s.otherGroupVendorClasses = 1;
    } else if (type && std::strstr(type, "Jacada")) {
        s.vuserKind = VuserJacada;
    } else {
        s.vuserKind = VuserJava;
    }
    return 1;
}

int getOption(int id, void *out) {
    switch (id) {
    case INFO_DESCRIPTION: copyBounded(static_cast<char *>(out), kDescription, 128); return 0;
    case INFO_MAJOR_VERSION: *static_cast<int *>(out) = kMajorVersion; return 0;
    case INFO_MINOR_VERSION: *static_cast<int *>(out) = kMinorVersion; return 0;
    case INFO_BUILD_NUMBER: copyBounded(static_cast<char *>(out), kBuildNumber, 128); return 0;
    case INFO_LAST_ERROR: static_cast<char *>(out)[0] = '\0'; return 0;
    case INFO_ZERO_NINE:
    case INFO_ZERO_TEN: *static_cast<int *>(out) = 0; return 0;
    default: return -1;
    }
}

int registerProgressNotification(ProgressCallback callback, int context) {
    PluginState &s = pluginState();
    s.progressCallback = callback;
    s.progressContext = context;
    return 0;
}
