/*
 * Builds the VM parameter text for a recording from the user's parameters, the prior value and an
 * option. It also strips agent tokens that an earlier recording left. With record set,
 * mergeRuntimeParams stores the cleaned prior value in the shared state for the restoration.
 */
#include "javaplugin/runtimeparams.h"

#include "javaplugin/pluginstate.h"
#include "settings/recsettings.h"

namespace {

const char kAgent[] = "-Xrunjvmtap";

bool holds(const std::string &text, const char *part) { return text.find(part) != std::string::npos; }

}  // namespace

std::string removeAgentTokens(const std::string &text) {
    std::string result;
    bool first = true;  // the first token of the text, kept or not
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string token = text.substr(pos, end - pos);
        pos = end + 1;
        // Runs of blanks give empty tokens; these are skipped before first is cleared, so leading
        // blanks do not count as the first token.
        if (token.empty()) continue;
        if (!holds(token, kAgent)) result += first ? token + " " : " " + token;
        first = false;
    }
    return result.empty() ? " " : result;
}

std::string mergeRuntimeParams(const std::string &userParams, std::string &previous, const std::string &option,
                                 bool record) {
    JavaPluginState &st = javaPluginState();
    std::string result;
    if (st.generation == PluginGen13Plus && hostSettingInteger("Java_Classic") == 1 &&
        !holds(userParams, "-classic") && !holds(previous, "-classic")) {
        result = "-classic ";
    }
    if (!previous.empty()) {
        // Cleaning comes before the recording and before the option check, so both the saved text
        // and the option test see previous without leftover agent tokens.
        if (holds(previous, kAgent)) previous = removeAgentTokens(previous);
        if (record) st.savedRuntimeParams.assign(previous.c_str());
        result += previous + " ";
    } else if (record) {
        st.savedRuntimeParams.reset();
    }
    result += userParams + " ";
    if (!holds(previous, option.c_str())) result += option;
    if (!holds(userParams, kAgent)) result += " -Xrunjvmtap";
    return result;
}
