// checkMinusCP: a class path among the user's VM parameters.
#include <windows.h>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/cpentries.h"
#include "suite/jvenvkit/vmparams.h"
#include "win/env.h"

// A "-cp" or "-classpath" parameter (also with the applet viewer's "-J"
// mark) makes the VM ignore the classpath variable, which holds the class
// path of the recording. -6 when there is one, else 0 with an empty report.
// The report (lines separated by CR) names each such parameter with its
// value, then the entries of the classpath variable that none of the values
// holds; for a VM of another version than 1.2 to 1.6 (jdkIsZero), which
// may be a JDK 1.1 whose -classpath replaces its system classes too, it
// adds a line when a value names no classes.zip.
int checkMinusCP(const char *vmParams, int jdkIsZero, char *report, int reportSize) {
    std::vector<jvenvkit::VmParam> params = jvenvkit::splitVmParams(vmParams);
    std::string text;
    std::vector<std::string> given;  // entries of all the values
    bool valueWithoutArchive = false;
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string &option = params[i].text;
        bool marked = jvenvkit::hasAppletMark(option);
        std::string bare = jvenvkit::withoutAppletMark(option);
        if (bare != "-cp" && bare != "-classpath") continue;
        std::string value;
        if (i + 1 < params.size()) {
            value = marked ? jvenvkit::withoutAppletMark(params[i + 1].text) : params[i + 1].text;
            ++i;
        }
        if (!text.empty()) text += "\r";
        text += option + " " + value;
        bool archive = false;
        for (const std::string &e : jvenvkit::listEntries(value.c_str())) {
            given.push_back(e);
            archive = archive || lstrcmpiA(jvenvkit::fileNamePart(e).c_str(), "classes.zip") == 0;
        }
        valueWithoutArchive = valueWithoutArchive || !archive;
    }
    if (text.empty()) {
        jvenvkit::putReport("", report, reportSize);
        return 0;
    }
    std::string cp = win::environmentVariable("classpath");
    std::vector<std::string> left;
    for (const std::string &entry : jvenvkit::listEntries(cp.c_str())) {
        bool held = false;
        for (const std::string &g : given) held = held || jvenvkit::sameEntry(entry, g);
        if (!held) left.push_back(entry);
    }
    if (!left.empty()) text += "\rEntries of the recording class path that it leaves out: " + jvenvkit::joinEntries(left);
    if (jdkIsZero && valueWithoutArchive) text += "\rA JDK 1.1 also needs its classes.zip in this class path.";
    jvenvkit::putReport(text, report, reportSize);
    return -6;
}
