/*
 * Splits the parameter text into runs separated by blanks, where each double quote toggles whether
 * blanks belong to the current parameter, and handles the "-J" prefix.
 */
#include "suite/jvenvkit/vmparams.h"

namespace jvenvkit {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<VmParam> splitVmParams(const char *params) {
    std::vector<VmParam> out;
    if (!params) return out;
    const char *p = params;
    for (;;) {
        while (isBlank(*p)) ++p;
        if (!*p) return out;
        VmParam param{{}, false};
        bool inQuotes = false;
        // For example, `-Da="x y" -Xmx` gives `-Da=x y` (quoted) and `-Xmx`. A quote that is never
        // closed keeps the rest of the text in one parameter.
        for (; *p && (inQuotes || !isBlank(*p)); ++p) {
            if (*p == '"') {
                inQuotes = !inQuotes;
                param.quoted = true;
            } else {
                param.text += *p;
            }
        }
        out.push_back(param);
    }
}

// A string shorter than two characters is compared as far as it goes, so "" and "-" give false.
bool hasAppletMark(const std::string &param) { return param.compare(0, 2, "-J") == 0; }

std::string withoutAppletMark(const std::string &param) {
    return hasAppletMark(param) ? param.substr(2) : param;
}

}  // namespace jvenvkit
