#include "launch/recprops.h"

#include <windows.h>

#include "companion/jvenvkit.h"
#include "core/state.h"
#include "launch/recstate.h"
#include "settings/recorder.h"
#include "sink/log.h"
#include "win/files.h"
#include "win/secret.h"

namespace {

const char kSection[] = "RecordingTabProps";

}  // namespace

std::string doubleBackslashes(const std::string &text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        out += c;
        if (c == '\\') out += '\\';
    }
    return out;
}

std::string recordingPropertiesPath() {
    const RecordingState &rs = recordingState();
    if (!rs.supportClassesDir.set) return {};
    return win::joinPath(rs.supportClassesDir.text, "jrecord.ini");
}

int writeRecordingPropertiesFile(const char *applicationTypeName, const char *localVendorClasses,
                                 const char *recordedProtocol, const char *rootDir) {
    const RecordingState &rs = recordingState();
    const PluginState &ps = pluginState();
    if (!rs.supportClassesDir.set || !rootDir) return -1;
    // The writes take the plain path: the doubled form names the same file on
    // a drive but not on a network share. The message shows the doubled form.
    std::string path = recordingPropertiesPath();
    const char *file = path.c_str();

    // Keys of an earlier recording that this one does not write must not
    // survive in a file left behind (or in the platform's cached copy).
    WritePrivateProfileStringA(kSection, nullptr, nullptr, file);

    std::string userDir = doubleBackslashes(ps.outputDir.set ? ps.outputDir.text : std::string());
    if (!WritePrivateProfileStringA(kSection, "UserDirectory", userDir.c_str(), file)) {
        std::string text = "Failed to write Java properties file (" + doubleBackslashes(path) + ")";
        showSystemError("WritePrivateProfileString:", text.c_str(), 32);
        logTextIfOn(text);
        return 0;
    }
    WritePrivateProfileStringA(kSection, "Protocol", recordedProtocol ? recordedProtocol : "", file);
    if (rs.appletUrl.set) WritePrivateProfileStringA(kSection, "AppletURL", rs.appletUrl.text.c_str(), file);
    if (applicationTypeName) WritePrivateProfileStringA(kSection, "ApplicationType", applicationTypeName, file);
    if (ps.logServerAddress) {
        WritePrivateProfileStringA(kSection, "LogServer", ps.logServerAddress, file);
        // The server's idle limit: the hooks open a new connection well before it.
        int idle = recorderSettings().hookIdleSeconds > 0 ? recorderSettings().hookIdleSeconds : 0;
        WritePrivateProfileStringA(kSection, "HookIdleTimeout", std::to_string(idle).c_str(), file);
    }
    WritePrivateProfileStringA(kSection, "LocalVendorClasses", localVendorClasses ? localVendorClasses : "",
                               file);
    WritePrivateProfileStringA(kSection, "QuarrowPath", doubleBackslashes(rootDir).c_str(), file);
    return 1;
}

namespace {

std::string recordingKeyPath() {
    const RecordingState &rs = recordingState();
    if (!rs.supportClassesDir.set) return {};
    return win::joinPath(rs.supportClassesDir.text, "jrecord.key");
}

}  // namespace

int writeRecordingKeyFile() {
    const std::string &secret = pluginState().logServerSecret;
    std::string path = recordingKeyPath();
    if (path.empty() || secret.empty()) return -1;
    if (win::writePrivateFile(path, secret + "\r\n")) return 1;
    logText("Error : cannot write the recording key file " + path + "\n");
    return 0;
}

int deleteRecordingPropertiesFile() {
    for (const std::string &path : {recordingPropertiesPath(), recordingKeyPath()}) {
        if (!path.empty()) DeleteFileA(path.c_str());
    }
    return 0;
}
