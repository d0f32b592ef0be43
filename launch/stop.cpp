// The stop of a recording: closes what the log name opened and undoes what the
// start of the recording changed. It neither ends nor waits for the
// application.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "companion/jvenvkit.h"
#include "core/state.h"
#include "core/state.h"
#include "javaplugin/configure.h"
#include "javaplugin/pluginstate.h"
#include "launch/classpath.h"
#include "launch/hookwindow.h"
#include "launch/leftovers.h"
#include "launch/recording.h"
#include "launch/recprops.h"
#include "launch/recstate.h"
#include "settings/recsettings.h"
#include "sink/logserver.h"
#include "sink/sectionreport.h"
#include "sink/sections.h"
#include "win/files.h"

namespace {

// With LoadParentFirst "1": the class loader that a recording put into the
// boot folder of the suite's classes goes again.
void removeBootClassLoader() {
    if (!recorderSettingIsOne("LoadParentFirst")) return;
    char *classes = getQwClassesDir();
    if (!classes) return;
    std::string file = std::string(classes) + "\\boot\\java\\lang\\ClassLoader.class";
    std::free(classes);
    if (win::pathExists(file)) DeleteFileA(file.c_str());
}

}  // namespace

int stopRecording() {
    const PluginState &s = pluginState();
    RecordingState &rs = recordingState();
    int result = s.initialized ? 0 : -1;
    if (s.initialized && s.logServerAvailable) {
        stopLogServer();
        // A recording that lost writes is a failed one.
        if (closeRecordedSections() != 0) result = -1;
    }
    if (rs.supportClassesDir.set) deleteRecordingPropertiesFile();
    releaseSupportClassesFolder();
    restoreClassPathVariable();
    rs.launchWorkingDir.reset();
    if (javaPluginState().generation != PluginGenNone) restoreJavaPlugin();
    removeBootClassLoader();
    destroyHookWindow();
    return result;
}
