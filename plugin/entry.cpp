// Entry points that set or report the plug-in state.
#include <cstring>

#include "mivjava_version.h"
#include "plugin/exports.h"
#include "plugin/logserver.h"
#include "plugin/state.h"

namespace {

// Texts and version numbers reported by Inspector_GetOption, fixed at build time.
const char kDescription[] = MIVJAVA_DESCRIPTION;
const char kBuildNumber[] = MIVJAVA_BUILD_TEXT;
constexpr int kMajorVersion = MIVJAVA_VERSION_MAJOR;
constexpr int kMinorVersion = MIVJAVA_VERSION_MINOR;

// Copies with a bound of `size` characters including the terminator.
void copyBounded(char *out, const char *text, size_t size) {
    size_t n = std::strlen(text);
    // Cuts to size - 1 characters so the terminator always fits: a 200-character text with size
    // 128 gives 127 characters plus '\0'. size must be at least 1.
    if (n >= size) n = size - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

}  // namespace

extern "C" {

int Inspector_Initialize(void) {
    PluginState &s = pluginState();
    // The log-server library is only tried while availability is still set, so once it is false
    // every later call keeps it false.
    if (s.logServerAvailable) s.logServerAvailable = loadLogServerLibrary() != 0;
    s.initialized = true;
    return 0;
}

int Inspector_Shutdown(void) {
    PluginState &s = pluginState();
    // Drops the output directory, log name and script settings file kept for the session, then
    // marks the plug-in uninitialized.
    s.outputDir.reset();
    s.logName.reset();
    s.scriptConfigFile.reset();
    s.initialized = false;
    return 0;
}

int Inspector_SetVuserType(const char *type) {
    PluginState &s = pluginState();
    // Substring tests with Rmi first: a type that holds both "Rmi" and "Jacada" gets kind 2, and a
    // null or unmatched type gets kind 1.
    if (type && std::strstr(type, "Rmi")) {
        s.vuserKind = 2;
        s.otherGroupVendorClasses = 1;
    } else if (type && std::strstr(type, "Jacada")) {
        s.vuserKind = 3;
    } else {
        s.vuserKind = 1;
    }
    return 1;
}

int Inspector_GetOption(int id, void *out) {
    // Text answers are cut to 127 characters plus the terminator, so out must hold 128 bytes. Ids
    // 9 and 10 report 0 and unknown ids give -1.
    switch (id) {
    case INFO_DESCRIPTION: copyBounded(static_cast<char *>(out), kDescription, 128); return 0;
    case INFO_MAJOR_VERSION: *static_cast<int *>(out) = kMajorVersion; return 0;
    case INFO_MINOR_VERSION: *static_cast<int *>(out) = kMinorVersion; return 0;
    case INFO_BUILD_NUMBER: copyBounded(static_cast<char *>(out), kBuildNumber, 128); return 0;
    case INFO_LAST_ERROR: static_cast<char *>(out)[0] = '\0'; return 0;
    case 9:
    case 10: *static_cast<int *>(out) = 0; return 0;
    default: return -1;
    }
}

int Inspector_SetCustomOption(...) { return 0; }

int Inspector_RegisterProgressNotification(ProgressCallback callback, int context) {
    PluginState &s = pluginState();
    s.progressCallback = callback;
    s.progressContext = context;
    return 0;
}

}  // extern "C"
