/*
 * Reads Java_VM_Params from the host settings and returns it unchanged. When the script
 * configuration file is set, non-empty and writable (_access mode 2), the value is also stored as
 * choice 1. It is stored as Java_VM_Params only if Java_SaveParams is 1; otherwise that key is
 * written empty.
 */
#include "launch/vmparams.h"

#include <windows.h>

#include <io.h>

#include "core/state.h"
#include "settings/hostsettings.h"
#include "settings/recsettings.h"

std::string readVmParamsForRecording() {
    std::string params = readHostSetting("Java_VM_Params", "");
    const PluginState &s = pluginState();
    if (s.scriptConfigFile.set && !s.scriptConfigFile.text.empty() && _access(s.scriptConfigFile.text.c_str(), 2) == 0) {
        const char *file = s.scriptConfigFile.text.c_str();
        WritePrivateProfileStringA("JavaVM:Options", "Java_VM_Params_Choice_1", params.c_str(), file);
        bool save = hostSettingInteger("Java_SaveParams") == 1;
        WritePrivateProfileStringA("JavaVM:Options", "Java_VM_Params", save ? params.c_str() : "", file);
    }
    return params;
}
