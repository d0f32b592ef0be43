/*
 * Reports a launch that did not start and undoes the recording's preparation. The message comes
 * first, while the last error still belongs to the launch, and the cleanup steps follow it.
 */
#include "launch/launchfailure.h"

#include <string>

#include "companion/jvenvkit.h"
#include "core/state.h"
#include "javaplugin/configure.h"
#include "javaplugin/pluginstate.h"
#include "launch/recprops.h"
#include "launch/recstate.h"
#include "sink/logserver.h"

void reportFailedLaunch(const char *title) {
    const std::string text = "Failed to launch application: \r   " + recordingState().launchCommandLine.text +
                             "\rPlease check/correct your PATH environment variable.";
    showSystemError(title, text.c_str(), -1);
    if (pluginState().logServerAvailable) stopLogServer();
    if (javaPluginState().generation != PluginGenNone) restoreJavaPlugin();
    deleteRecordingPropertiesFile();
}
