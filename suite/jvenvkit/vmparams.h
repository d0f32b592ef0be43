// The user's additional VM parameters, split as the checks read them.
#pragma once
#include <string>
#include <vector>

namespace jvenvkit {

struct VmParam {
    std::string text;  // the parameter with its double quotes removed
    bool quoted;       // whether it held a double quote
};

// Parameters are runs of characters other than blanks (space, tab, CR, LF);
// blanks inside double quotes belong to the parameter, as checkAppletParams
// reads them.
std::vector<VmParam> splitVmParams(const char *params);

// Whether the parameter carries the applet viewer's "-J" mark, and the
// parameter without it.
bool hasAppletMark(const std::string &param);
std::string withoutAppletMark(const std::string &param);

}  // namespace jvenvkit
