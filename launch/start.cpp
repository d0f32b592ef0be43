// Inspector_StartRecord: prepares what the recording hooks in the recorded
// VM need (class path, command line, environment, Java Plug-in, recording
// properties file) and launches the application.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "companion/jvenvkit.h"
#include "core/hostapi.h"
#include "core/progress.h"
#include "core/state.h"
#include "javaplugin/configure.h"
#include "launch/appinfo.h"
#include "launch/browsercmd.h"
#include "launch/browserhook.h"
#include "launch/classpath.h"
#include "launch/hookfiles.h"
#include "launch/hooklaunch.h"
#include "launch/javacmd.h"
#include "launch/jdkcheck.h"
#include "launch/launchenv.h"
#include "launch/launchprocess.h"
#include "launch/leftovers.h"
#include "launch/propscopy.h"
#include "launch/recording.h"
#include "launch/recprops.h"
#include "launch/recstate.h"
#include "launch/rootsource.h"
#include "launch/settingscheck.h"
#include "launch/systemlog.h"
#include "launch/vmparams.h"
#include "settings/logsetting.h"
#include "settings/protocol.h"
#include "settings/recorder.h"
#include "settings/recsettings.h"
#include "sink/log.h"
#include "sink/sections.h"
#include "win/env.h"
#include "win/files.h"

namespace {

void writeEmptySection() {
    if (!openSection("EMPTY", "w")) return;
    writeSection("EMPTY", "%s", "//     Please do not modify this file. ");
    closeSection("EMPTY");
}

// The working folder of the application: the page's, when it exists, else
// the suite's temporary folder.
std::string resolveWorkingDir(const std::string &workingDir) {
    if (!workingDir.empty() && win::pathExists(workingDir)) return workingDir;
    const char *tmp = getTmpDir();
    return tmp ? tmp : "";
}

// The Java version as the log and the script header show it; in hook-library
// mode the first recording has checked none.
std::string jdkVersionForDisplay() {
    const RecordingState &rs = recordingState();
    return rs.jdkVersionText.set ? rs.jdkVersionText.text : "unknown";
}

// The properties file for the hooks (jrecord.ini): 1 written, 0 not written
// (no root or a failed first write), -1 no support classes folder.
int writePropertiesForHooks(const char *applicationTypeName, const char *localClasses,
                            const std::string &protocol) {
    char *root = rootDirSource()();
    if (!root) {
        logText("Error : cannot get QW root");
        return 0;
    }
    int result = writeRecordingPropertiesFile(applicationTypeName, localClasses, protocol.c_str(), root);
    std::free(root);
    return result;
}

}  // namespace

int startRecording() {
    PluginState &ps = pluginState();
    RecordingState &rs = recordingState();
    if (!ps.initialized) return -1;
    readLogLevel();
    reportUnreachableHostSettings();
    const bool hookLibraryMode = recorderSettingIsOne("UseDllHook", "1");
    const int type = ps.startRec.autType;
    if (!hookLibraryMode && isJavaAppType(type) && checkJdkVersion() != 0) return -1;

    writeEmptySection();
    const bool useLocalVendorClasses = useLocalVendorClassesSetting();
    const char *localClassesText = useLocalVendorClasses ? "true" : "false";
    rs.applicationParameters = ps.startRec.parameters;
    const char *fennick = isFennickInstalled() ? "true" : "false";
    const std::string vmParams = readVmParamsForRecording();
    const bool useBootClassPath =
        isKnownJdk(rs.jdkLevel) && isJavaAppType(type) && vmParams.find("-Xbootclasspath") == std::string::npos;

    const std::string classPathBefore = win::environmentVariable("classpath");
    if (prepareRecordingClassPath(useLocalVendorClasses, useBootClassPath) != 0) return -1;
    claimSupportClassesFolder();
    const std::string protocol = chooseRecordedProtocol();
    rs.launchWorkingDir.assign(resolveWorkingDir(ps.startRec.workingDir).c_str());

    const char *applicationTypeName = "other";
    if (type == AppListener) {
        // Nothing is launched: the application is started by the user.
    } else if (isBrowserAppType(type)) {
        applicationTypeName = buildBrowserCommandLine(&registerBrowserHook);
        configureJavaPlugin(vmParams, useLocalVendorClasses, hookLibraryMode);
    } else if (isJavaAppType(type)) {
        applicationTypeName = buildJavaCommandLine(vmParams, useBootClassPath, useLocalVendorClasses, hookLibraryMode);
        ps.vmVersionText = "JDK version " + jdkVersionForDisplay();
    }

    writeApplicationInfo(rs.launchCommandLine.set ? rs.launchCommandLine.text.c_str() : nullptr,
                         rs.launchWorkingDir.text.c_str(),
                         rs.recordingClassPath.set ? rs.recordingClassPath.text.c_str() : nullptr);
    notifyProgress("Recording Started...");
    if (isJavaAppType(type)) logTextIfOn("JDK version\t\t\t: " + jdkVersionForDisplay() + "\n");
    logSystemDescription({classPathBefore, vmParams, rs.supportClassesDir.text, localClassesText, fennick});
    writeSection("IMPORTS", "%s", "import qwapi.qw;\n");
    copyPropsFile();
    copyHookFiles();
    int propertiesResult = writePropertiesForHooks(applicationTypeName, localClassesText, protocol);
    // Hooks that must present the secret cannot record without its file.
    if (propertiesResult == 1 && writeRecordingKeyFile() == 0 && recorderSettings().authenticateHooks) {
        propertiesResult = 0;
    }

    int result = 0;
    if (type != AppListener) {
        if (propertiesResult < 1) result = -1;
        else result = hookLibraryMode ? launchThroughHookLibrary() : launchProcess();
    }
    cleanUpLaunchEnvironment();
    rs.launchCommandLine.reset();
    return result;
}
