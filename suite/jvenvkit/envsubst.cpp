// envsubstitute: environment references of a text expanded.
#include "suite/jvenvkit/envsubst.h"

#include <windows.h>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/owned.h"
#include "win/env.h"

namespace jvenvkit {
namespace {

// The variable's value; false when it is not set (a variable cannot hold
// the empty text in the process environment).
bool variable(const std::string &name, std::string &value) {
    value = win::environmentVariable(name.c_str());
    return !value.empty();
}

}  // namespace

std::string expandReferences(const std::string &text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('%', pos);
        if (open == std::string::npos) break;
        out.append(text, pos, open - pos);
        size_t close = text.find('%', open + 1);
        std::string value;
        if (close != std::string::npos && close > open + 1 &&
            variable(text.substr(open + 1, close - open - 1), value)) {
            out += value;
            pos = close + 1;
        } else {
            out += '%';
            pos = open + 1;
        }
    }
    if (pos < text.size()) out.append(text, pos, std::string::npos);
    return out;
}

}  // namespace jvenvkit

char *envsubstitute(const char *text) {
    return jvenvkit::ownedCopy(jvenvkit::expandReferences(text ? text : ""));
}
