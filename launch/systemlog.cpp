/*
 * Writes the system description to the recording log as fixed labelled lines, and writes nothing
 * when logging is off. The operating-system type code goes through osTypeName, where any code not
 * listed falls to "OS unknown type". A null version text prints as empty.
 */
#include "launch/systemlog.h"

#include "companion/ostrlib32.h"
#include "core/loglevel.h"
#include "sink/log.h"
#include "win/env.h"

const char *osTypeName(int type) {
    switch (type) {
    case 3: return "Windows NT";
    case 17: return "Windows 2000";
    case 2: return "Windows 95";
    default: return "OS unknown type";
    }
}

void logSystemDescription(const SystemLogValues &v) {
    if (!isLogOn()) return;
    const char *version = os_get_current_os_version();
    logText(std::string("OS Type             : ") + osTypeName(os_get_current_os_type()) + ": " +
            (version ? version : "") + "\n");
    logText("System Path         : " + win::environmentVariable("path") + "\n");
    logText("System Classpath    : " + v.classPathBefore + "\n");
    // Always written with an empty value.
    logText("User Classpath      : \n");
    logText("Additional VM Params: " + v.vmParams + "\n");
    logText("Support Classes Path: " + v.supportClassesDir + "\n");
    logText(std::string("Use Local Classes   : ") + v.useLocalClasses + "\n");
    logText(std::string("Fennick Installed : ") + v.fennickInstalled + "\n");
}
