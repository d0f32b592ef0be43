// The description of the system that the start of a recording writes to
// the recording log.
#pragma once
#include <string>

// "Windows NT" (3), "Windows 2000" (17), "Windows 95" (2), else
// "OS unknown type", for an operating-system type of ostrlib32.
const char *osTypeName(int type);

struct SystemLogValues {
    std::string classPathBefore;  // classpath before the start
    std::string vmParams;
    std::string supportClassesDir;
    const char *useLocalClasses;  // "true" / "false"
    const char *fennickInstalled; // "true" / "false"
};

// The eight lines OS Type ... Fennick Installed, when logging.
void logSystemDescription(const SystemLogValues &v);
