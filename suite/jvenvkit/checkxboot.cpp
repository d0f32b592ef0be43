// checkXbootClasspath: the user's own boot class path option.
#include "companion/jvenvkit.h"
#include "suite/jvenvkit/cpentries.h"
#include "suite/jvenvkit/root.h"
#include "suite/jvenvkit/vmparams.h"

namespace {

const char kOption[] = "-Xbootclasspath";

// One -Xbootclasspath option: its form and its entries.
struct BootOption {
    bool wellFormed = false;  // ":", "/p:" or "/a:" followed by a value
    bool replaces = false;    // the ":" form replaces the VM's own boot class path
    bool splitPath = false;   // unquoted, and the next parameter continues its path
    std::vector<std::string> entries;
};

BootOption readOption(const std::vector<jvenvkit::VmParam> &params, size_t i) {
    BootOption o;
    std::string rest = jvenvkit::withoutAppletMark(params[i].text).substr(sizeof kOption - 1);
    std::string value;
    if (rest.compare(0, 1, ":") == 0) {
        o.replaces = true;
        value = rest.substr(1);
    } else if (rest.compare(0, 3, "/p:") == 0 || rest.compare(0, 3, "/a:") == 0) {
        value = rest.substr(3);
    } else {
        return o;
    }
    o.entries = jvenvkit::listEntries(value.c_str());
    o.wellFormed = !o.entries.empty();
    // A path with a blank and no quotes reaches the VM in two parameters:
    // the second is no option of its own.
    if (!params[i].quoted && i + 1 < params.size()) {
        std::string next = jvenvkit::withoutAppletMark(params[i + 1].text);
        o.splitPath = next.empty() || next[0] != '-';
    }
    return o;
}

}  // namespace

// Looks at every -Xbootclasspath option of the parameters (also with the
// applet viewer's "-J" mark) and gives the first of these findings:
//   -5  there is no such option (nothing to check);
//   -1  an option is not "-Xbootclasspath:", "/p:" or "/a:" with a value;
//   -2  an unquoted option whose path goes on in the next parameter (a
//       blank in the path);
//   -6  full-path entries that do not exist; the report names them,
//       joined with ";";
//   -3  a replacing "-Xbootclasspath:" and no entry of it names rt.jar;
//   -4  no entry of the options is the suite's classes folder;
//    0  nothing wrong.
// The report is empty for every code but -6.
int checkXbootClasspath(const char *vmParams, char *report, int reportSize) {
    jvenvkit::putReport("", report, reportSize);
    std::vector<jvenvkit::VmParam> params = jvenvkit::splitVmParams(vmParams);
    std::vector<BootOption> options;
    for (size_t i = 0; i < params.size(); ++i) {
        if (jvenvkit::withoutAppletMark(params[i].text).compare(0, sizeof kOption - 1, kOption) == 0) {
            options.push_back(readOption(params, i));
        }
    }
    if (options.empty()) return -5;
    for (const BootOption &o : options) {
        if (!o.wellFormed) return -1;
    }
    for (const BootOption &o : options) {
        if (o.splitPath) return -2;
    }
    std::vector<std::string> missing;
    for (const BootOption &o : options) {
        for (const std::string &e : o.entries) {
            if (jvenvkit::isFullPath(e) && !jvenvkit::pathExists(e)) missing.push_back(e);
        }
    }
    if (!missing.empty()) {
        jvenvkit::putReport(jvenvkit::joinEntries(missing), report, reportSize);
        return -6;
    }
    for (const BootOption &o : options) {
        if (!o.replaces) continue;
        bool runtime = false;
        for (const std::string &e : o.entries) {
            runtime = runtime || lstrcmpiA(jvenvkit::fileNamePart(e).c_str(), "rt.jar") == 0;
        }
        if (!runtime) return -3;
    }
    std::string root = jvenvkit::qwRoot();
    std::string classes = root.empty() ? std::string() : root + "classes";
    bool suite = false;
    for (const BootOption &o : options) {
        for (const std::string &e : o.entries) suite = suite || (!classes.empty() && jvenvkit::sameEntry(e, classes));
    }
    return suite ? 0 : -4;
}
