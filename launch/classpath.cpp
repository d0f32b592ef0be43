/*
 * Prepares and later restores the classpath environment variable of a recording.
 * prepareRecordingClassPath saves the old value, refreshes the user's entry list in the script
 * settings, and builds the class path from the classes folder and the host list. It then finds the
 * support classes, stores the results in the shared recording state and exports the path.
 * restoreClassPathVariable puts the saved entry back afterwards.
 */
#include "launch/classpath.h"

#include <windows.h>
#include <io.h>

#include <string>
#include <vector>

#include "companion/jvenvkit.h"
#include "companion/text.h"
#include "core/state.h"
#include "launch/cpupkeep.h"
#include "launch/recstate.h"
#include "settings/hostsettings.h"
#include "sink/log.h"
#include "win/env.h"
#include "win/msgbox.h"
#include "win/profile.h"
#include "win/shortpath.h"

namespace {

const char kSection[] = "JavaVM:Options";

// The upkept list goes to the script settings file, when it names a
// file that exists and may be written.
void keepClassPathLists(const std::string &current) {
    const std::string list = readHostSetting("Java_Env_ClassPath", "");
    const std::string unused = readHostSetting("Java_Env_ClassPath_Unused", "");
    const OptionalText &script = pluginState().scriptConfigFile;
    // _access mode 2 tests for write permission. If the script file is unset, empty, missing or
    // read-only, the upkeep is skipped and both settings stay untouched.
    if (!script.set || script.text.empty() || _access(script.text.c_str(), 2) != 0) return;
    const std::string previous = win::profileString(script.text, kSection, "Java_Previous_Class_Path", "");
    const std::string upkept = upkeepClassPathList(list, unused, current, previous);
    WritePrivateProfileStringA(kSection, "Java_Env_ClassPath", upkept.c_str(), script.text.c_str());
    WritePrivateProfileStringA(kSection, "Java_Env_ClassPath_Unused", unused.c_str(), script.text.c_str());
}

}  // namespace

int prepareRecordingClassPath(bool useLocalVendorClasses, bool useBootClassPath) {
    RecordingState &rs = recordingState();
    const std::string current = win::environmentVariable("classpath");
    keepClassPathLists(current);
    // This is saved before classpath is overwritten at the end, so restoreClassPathVariable
    // returns to exactly this value. An empty value gives "classpath=", which removes the
    // variable.
    rs.savedClassPathEntry.assign(("classpath=" + current).c_str());

    const companion::Text classes(getQwClassesDir());
    if (!classes) {
        logText("Error : Cannot get QW classes dir.");
        return -1;
    }
    // The class path takes the host's list as it was read, not the upkept one.
    std::string raw = classes.get();
    const std::string list = readHostSetting("Java_Env_ClassPath", "");
    if (!list.empty()) raw += ";" + list;
    const std::string prepared = companion::take(prepareClassPath(raw.c_str()));
    const companion::Text located(locateFileInClasspath("protocol.hooks", prepared.c_str()));
    if (!located) {
        win::messageBox(nullptr,
                        "The classpath is empty or doesn't contain brannel classes.\nSet the classpath and "
                        "restart Mivett.",
                        "Error", MB_OK | MB_ICONWARNING);
        return -1;
    }
    // The short form avoids blanks, which the unquoted _JAVA_OPTIONS form cannot carry. If there
    // is no short form, the long path is kept and the fact is logged.
    std::string support = win::shortPath(located.get());
    if (support.empty()) {
        support = located.get();
        logText("Could not find short path name of " + support + ". (for _JAVA_OPTIONS) ");
    }
    rs.supportClassesDir.assign(support.c_str());

    // With vendor classes, a support folder "C:\\QW\\cls" gives "C:\\QW\\cls\\srv;" followed by
    // the prepared path, so srv is searched first.
    std::string cp = useLocalVendorClasses ? support + "\\srv;" + prepared : prepared;
    if (useBootClassPath) {
        // checkRemoveClassesZip takes a writable null-terminated buffer, so the string is copied
        // into one and read back.
        std::vector<char> text(cp.begin(), cp.end());
        text.push_back('\0');
        checkRemoveClassesZip(text.data());
        cp = text.data();
    }
    rs.recordingClassPath.assign(cp.c_str());

    // The report names entries of the class path with a line of text each
    // time: twice the class path and some room hold all of it.
    std::vector<char> report(2 * cp.size() + 256, '\0');
    checkClasspathEntries(cp.c_str(), rs.jdkLevel == kJdkOther, report.data(), static_cast<int>(report.size()));
    if (report[0]) logTextIfOn(report.data());

    win::putEnvironment("classpath=" + cp);
    return 0;
}

void restoreClassPathVariable() {
    RecordingState &rs = recordingState();
    if (!rs.savedClassPathEntry.set) return;
    win::putEnvironment(rs.savedClassPathEntry.text);
    rs.savedClassPathEntry.reset();
}
