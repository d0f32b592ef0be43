// checkClasspathEntries: what is wrong with the class path of a recording.
#include "companion/jvenvkit.h"
#include "suite/jvenvkit/cpentries.h"

// Names, in `report`, the full-path entries that do not exist (relative
// ones depend on the application's working directory and are not checked)
// and, for a VM of JDK 1.2 to 1.6 (jdkIsZero 0), the entries that are the
// classes.zip of a JDK 1.1, whose system classes do not belong on a later
// VM's class path. -1 when entries are missing, else -2 when only such
// archives were found, else 0 with an empty report.
int checkClasspathEntries(const char *classPath, int jdkIsZero, char *report, int reportSize) {
    std::vector<std::string> missing, oldArchives;
    for (const std::string &entry : jvenvkit::listEntries(classPath)) {
        if (jvenvkit::isFullPath(entry) && !jvenvkit::pathExists(entry)) missing.push_back(entry);
        if (!jdkIsZero && lstrcmpiA(jvenvkit::fileNamePart(entry).c_str(), "classes.zip") == 0) {
            oldArchives.push_back(entry);
        }
    }
    std::string text;
    if (!missing.empty()) text += "Class path entries that do not exist: " + jvenvkit::joinEntries(missing) + "\n";
    if (!oldArchives.empty()) {
        text += "Class path entries with the system classes of a JDK 1.1: " + jvenvkit::joinEntries(oldArchives) +
                "\n";
    }
    jvenvkit::putReport(text, report, reportSize);
    if (!missing.empty()) return -1;
    return oldArchives.empty() ? 0 : -2;
}
