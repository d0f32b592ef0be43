#include "launch/javacmd.h"

#include <windows.h>

#include <vector>

#include "companion/jvenvkit.h"
#include "companion/text.h"
#include "core/hostapi.h"
#include "core/state.h"
#include "javaplugin/classicvm.h"
#include "launch/bootoption.h"
#include "launch/launchenv.h"
#include "launch/recstate.h"
#include "settings/recsettings.h"
#include "sink/log.h"
#include "win/env.h"

namespace {

// An owned text of the suite library as a string (empty for null).
std::string expand(const std::string &text) { return companion::take(envsubstitute(text.c_str())); }

// The user's own boot class path, checked (JDK 1.2 to 1.6, no
// option of ours).
void warnAboutUserBootClassPath(const std::string &vmParams) {
    const std::string params = expand(vmParams);
    // The report lists entries of the parameters: their length bounds it.
    std::vector<char> report(params.size() + 64, '\0');
    int code = checkXbootClasspath(params.c_str(), report.data(), static_cast<int>(report.size()));
    const char *head = "Warning: Additional VM params contains -Xbootclasspath which ";
    switch (code) {
    case -6:
        logTextIfOn(std::string(head) + "contains entries that do not exist: " + report.data() + "\r");
        break;
    case -4:
        logTextIfOn(std::string(head) + "does not contain a path to <qw_dir>\\classes. Please add it.\r");
        break;
    case -3:
        logTextIfOn(std::string(head) +
                    "does not contain a path to rt.jar. Please add it or use -Xbootclasspath/p: or "
                    "-Xbootclasspath/a: instead.\r");
        break;
    case -2:
        logTextIfOn(std::string(head) +
                    "may be incorrect. If path contains spaces, Please use quotes. (i.e. -Xbootclasspath:\"...\")\r");
        break;
    case -1:
        logTextIfOn(std::string(head) +
                    "may be incorrect. Correct usage: -Xbootclasspath[/p|/a]:\"...\")\r");
        break;
    default:
        break;
    }
}

// The applet marks and a class path among the parameters.
void warnAboutVmParams(const std::string &vmParams, bool applet, bool javaOptions, int jdkLevel) {
    if (applet && !javaOptions && checkAppletParams(vmParams.c_str()) == -7) {
        logTextIfOn("Warning: Applet VM parameters should start with a '-J' prefix.\r");
    }
    // The report names the parameters and the entries of the class path
    // variable: their lengths and some room for its sentences bound it.
    std::vector<char> report(vmParams.size() + win::environmentVariable("classpath").size() + 256, '\0');
    if (checkMinusCP(vmParams.c_str(), jdkLevel == kJdkOther, report.data(), static_cast<int>(report.size())) == -6) {
        logTextIfOn(std::string("Warning: Using '-cp' or '-classpath' parameter might be incorrect:\r") +
                    report.data() + "\r");
    }
}

// The classic VM of JDK 1.2 and 1.3.
void addClassicVm(std::string &line, const std::string &vmParams) {
    if (vmParams.find("-classic") == std::string::npos) line += "-classic ";
    std::string javaDir = companion::take(getJavaExeDirFromPath());
    if (javaDir.empty()) return;
    std::string system(1024, '\0');
    UINT n = GetSystemDirectoryA(&system[0], static_cast<UINT>(system.size()));
    if (n == 0 || n >= system.size()) return;
    system.resize(n);
    // The java.exe of the system folder runs the registered JRE: that JRE
    // gets the classic VM of the registered JDK 1.3 (for a JDK 1.3; JDK 1.2
    // has it already). The version text decides, as for the plug-ins.
    if (lstrcmpiA(javaDir.c_str(), system.c_str()) == 0) {
        provisionClassicVm(recordingState().jdkVersionText.text, false);
    }
}

}  // namespace

const char *buildJavaCommandLine(const std::string &vmParams, bool useBootClassPath, bool useLocalVendorClasses,
                                 bool hookLibraryMode) {
    RecordingState &rs = recordingState();
    const StartRecCopy &rec = pluginState().startRec;
    const bool applet = rec.autType == AppJavaApplet;
    const bool javaOptions = recorderSettingIsOne("SetJavaOptions");
    const bool loadParentFirst = recorderSettingIsOne("LoadParentFirst");
    const std::string prefix = applet && !javaOptions ? "-J" : "";
    const int level = rs.jdkLevel;

    std::string options;
    if (!hookLibraryMode) {
        if (isKnownJdk(level) && useBootClassPath) {
            BootOptionChoice c;
            c.loadParentFirst = loadParentFirst;
            c.prependClasspath = hostSettingInteger("Java_Prepend_Classpath") != 0;
            c.localVendorClasses = useLocalVendorClasses;
            c.javaOptions = javaOptions;
            c.prefix = prefix;
            c.supportDir = rs.supportClassesDir.text;
            if (c.prependClasspath) c.extFiles = companion::take(getExtFiles());
            options = bootClassPathOption(c);
        }
        if (isKnownJdk(level) && !useBootClassPath) warnAboutUserBootClassPath(vmParams);
        warnAboutVmParams(vmParams, applet, javaOptions, level);
        if (level == kJdkOther) {
            win::putEnvironment("_CLASSLOAD_HOOK=jvmtap");
        } else {
            if (applet && isKnownJdk(level) && !javaOptions) options += " -J";
            options += level == kJdk16 ? "-agentlib:jvmtap " : "-Xrunjvmtap ";
        }
    }
    if (!vmParams.empty()) options += vmParams + " ";

    bool optionsInEnvironment = !hookLibraryMode && isKnownJdk(level) && javaOptions;
    if (optionsInEnvironment) win::putEnvironment("_JAVA_OPTIONS=" + expand(options));

    std::string line = applet ? "cmd /kappletviewer.exe " : "cmd /kjava.exe ";
    if (hostSettingInteger("Java_Classic") == 1 && (level == kJdk12 || level == kJdk13)) addClassicVm(line, vmParams);
    if (!optionsInEnvironment) line += options + " ";
    line += rec.application;
    const char *result;
    if (applet) {
        rs.appletUrl.assign(rec.application.c_str());
        result = "applet";
    } else {
        if (!rec.parameters.empty()) line += " " + rec.parameters;
        rs.appletUrl.assign("");
        result = "application";
    }
    line += outputRedirection();
    rs.launchCommandLine.assign(expand(line).c_str());
    return result;
}
