#include "launch/bootoption.h"

std::string bootClassPathOption(const BootOptionChoice &c) {
    const std::string &s = c.supportDir;
    // The entries, in the order the VM searches them.
    std::string entries;
    if (c.prependClasspath) {
        entries = "%CLASSPATH%;" + c.extFiles;
    } else {
        entries = c.localVendorClasses ? s + "\\srv;" + s : s;
    }
    if (c.loadParentFirst) entries += ";" + s + "\\boot";

    // The unquoted form is taken only for _JAVA_OPTIONS with the srv folder
    // or with %CLASSPATH%. A plain support
    // folder keeps its quotes (without the prefix, which _JAVA_OPTIONS lacks
    // anyway).
    bool unquoted = c.javaOptions && (c.prependClasspath || c.localVendorClasses);
    if (unquoted) return "-Xbootclasspath/p:" + entries + "   ";
    std::string prefix = c.javaOptions ? std::string() : c.prefix;
    return prefix + "-Xbootclasspath/p:\"" + entries + "\" ";
}
