/*
 * Keeps one process-wide RecorderSettings and refreshes it from dat\jprops.ini under the suite
 * root that the companion library reports.
 */
#include "settings/recorder.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "companion/jvenvkit.h"

RecorderSettings &recorderSettings() {
    static RecorderSettings settings;
    return settings;
}

bool readRecorderSettings() {
    RecorderSettings &s = recorderSettings();
    char *root = getQwRootDir();
    if (!root) {
        // Resets every field to its default, so values from an earlier read are not kept.
        s = RecorderSettings();
        return false;
    }
    // The root ends in a backslash.
    std::string path = std::string(root) + "dat\\jprops.ini";
    std::free(root);

    char thinkTime[10];
    char useQwApi[10];
    GetPrivateProfileStringA("Recorder", "RecordThinkTime", "True", thinkTime, sizeof thinkTime, path.c_str());
    GetPrivateProfileStringA("Recorder", "UseQwApi", "True", useQwApi, sizeof useQwApi, path.c_str());
    // Think time is on only when both values contain a '1' somewhere. The defaults "True"
    // therefore turn it off, while "1" and "10" turn it on.
    s.thinkTimeOn = std::strchr(thinkTime, '1') && std::strchr(useQwApi, '1');
    s.maxMethodLength = static_cast<int>(
        GetPrivateProfileIntA("Recorder", "MaxLengthOfMethod", 3000, path.c_str()));
    s.authenticateHooks = GetPrivateProfileIntA("Recorder", "AuthenticateHooks", 0, path.c_str()) == 1;
    s.hookIdleSeconds = static_cast<int>(GetPrivateProfileIntA("Recorder", "HookIdleTimeout", 60, path.c_str()));
    return true;
}
