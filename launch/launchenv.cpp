#include "launch/launchenv.h"

#include <windows.h>

#include <cstdlib>

#include "launch/recsettings.h"
#include "launch/recstate.h"
#include "plugin/loglevel.h"
#include "plugin/state.h"

void putEnvironment(const std::string &assignment) { _putenv(assignment.c_str()); }

std::string environmentValue(const char *name) {
    DWORD need = GetEnvironmentVariableA(name, nullptr, 0);
    for (int attempt = 0; need != 0 && attempt < 4; ++attempt) {
        std::string value(need, '\0');
        DWORD got = GetEnvironmentVariableA(name, &value[0], need);
        if (got < need) {
            value.resize(got);
            return value;
        }
        need = got;
    }
    return {};
}

void cleanUpLaunchEnvironment() {
    int level = recordingState().jdkLevel;
    if (level == kJdkOther) putEnvironment("_CLASSLOAD_HOOK=");
    if (isKnownJdk(level)) putEnvironment("_JAVA_OPTIONS=");
}

std::string outputRedirection() {
    if (getLogLevel() <= 2 && !recorderSettingIsOne("OutputRedirection")) return {};
    const PluginState &s = pluginState();
    // The output directory ends in a backslash; the path is formed as
    // "<dir>\<name>" all the same (the doubled backslash does no harm).
    return " > \"" + s.outputDir.text + "\\java_output.log\" 2>&1";
}
