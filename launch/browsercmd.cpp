/*
 * Builds the launch command line for a browser or another executable from the start-recording
 * record. It picks Netscape or Internet Explorer by searching a lower-cased copy of the
 * application text, and stores the applet URL, the spawn-hook flag and the VM version text in the
 * shared recording and plugin states.
 */
#include "launch/browsercmd.h"

#include <windows.h>

#include <string>

#include "core/state.h"
#include "launch/launchenv.h"
#include "launch/recstate.h"
#include "win/env.h"

namespace {

// The text after the first blank that follows the first `name` in `lower`.
bool urlAfter(const std::string &lower, const char *name, std::string &url) {
    size_t at = lower.find(name);
    if (at == std::string::npos) return false;
    size_t blank = lower.find(' ', at);
    if (blank == std::string::npos) return false;
    // Everything after that blank up to the end is taken. For example, "c:\\nets\\netscape.exe -k
    // page" gives "-k page".
    url = lower.substr(blank + 1);
    return true;
}

}  // namespace

const char *buildBrowserCommandLine(BrowserHookRegistration registerHook) {
    RecordingState &rs = recordingState();
    PluginState &ps = pluginState();
    const StartRecCopy &rec = ps.startRec;
    rs.launchCommandLine.assign(("\"" + rec.application + "\" " + rec.url).c_str());
    rs.appletUrl.reset();

    std::string lower = rec.application;
    if (!lower.empty()) CharLowerBuffA(&lower[0], static_cast<DWORD>(lower.size()));
    std::string url;
    const char *result = nullptr;
    if (lower.find("netscape") != std::string::npos) {
        rs.useSpawnHook = true;
        result = "netscape";
        ps.vmVersionText = "Netscape";
        if (urlAfter(lower, "netscape", url)) rs.appletUrl.assign(url.c_str());
    } else if (lower.find("iexplore") != std::string::npos) {
        result = "iexplorer";
        ps.vmVersionText = "IExplorer";
        if (registerHook) registerHook();
        if (urlAfter(lower, "iexplore", url)) rs.appletUrl.assign(url.c_str());
    } else {
        ps.vmVersionText = "Executable";
    }
    // When the browser name has no blank after it, appletUrl stays unset, so the record's url is
    // used instead.
    if (!rs.appletUrl.set && !rec.url.empty()) rs.appletUrl.assign(rec.url.c_str());
    if (rs.jdkLevel == kJdkOther) win::putEnvironment("_CLASSLOAD_HOOK=jvmtap");
    if (!result) rs.launchCommandLine.text += outputRedirection();
    return result;
}
