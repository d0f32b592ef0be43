/*
 * Passes the text and the stored context to the host's callback, ignoring the callback's result.
 */
#include "core/progress.h"

#include "core/state.h"

int notifyProgress(const char *text) {
    const PluginState &s = pluginState();
    if (!s.progressCallback) return -1;
    s.progressCallback(s.progressContext, text);
    return 0;
}
