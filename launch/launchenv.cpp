#include "launch/launchenv.h"

#include <windows.h>

#include "core/loglevel.h"
#include "core/state.h"
#include "launch/recstate.h"
#include "settings/recsettings.h"
#include "win/env.h"

void cleanUpLaunchEnvironment() {
    int level = recordingState().jdkLevel;
    if (level == kJdkOther) win::putEnvironment("_CLASSLOAD_HOOK=");
    if (isKnownJdk(level)) win::putEnvironment("_JAVA_OPTIONS=");
}

std::string outputRedirection() {
    if (getLogLevel() <= 2 && !recorderSettingIsOne("OutputRedirection")) return {};
    const PluginState &s = pluginState();
    // The output directory ends in a backslash; the path is formed as
    // "<dir>\<name>" all the same (the doubled backslash does no harm).
    return " > \"" + s.outputDir.text + "\\java_output.log\" 2>&1";
}
