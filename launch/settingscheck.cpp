/*
 * Logs the host settings file only when no path was resolved and the expected path reaches
 * PATHFIX_BUFFER_SIZE. A missing root or a shorter path leaves the log untouched.
 */
#include "launch/settingscheck.h"

#include <cstdlib>
#include <string>

#include "companion/jvenvkit.h"
#include "companion/pathfix.h"
#include "settings/hostsettings.h"
#include "sink/log.h"

void reportUnreachableHostSettings() {
    if (!hostSettingsPath().empty()) return;
    char *root = getQwRootDir();  // ends in a backslash
    if (!root) return;
    std::string wanted = std::string(root) + "config\\mivett.ini";
    std::free(root);
    if (wanted.size() < PATHFIX_BUFFER_SIZE) return;
    logText("Error : the host settings file " + wanted + " is past 259 characters and cannot be read; "
            "its defaults are used (move the suite to a shorter folder)\n");
}
