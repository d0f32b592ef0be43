/*
 * Finds mivett.ini through the path-resolution library and reads single values from its
 * JavaVM:Options section.
 */
#include "settings/hostsettings.h"

#include <windows.h>

#include "companion/pathfix.h"
#include "win/profile.h"

std::string hostSettingsPath() {
    char buffer[PATHFIX_BUFFER_SIZE] = "";
    GetFullPath(PATHFIX_CONFIG_FILE, 0, "mivett.ini", buffer);
    // Forces a terminator in case the library filled the buffer.
    buffer[PATHFIX_BUFFER_SIZE - 1] = '\0';
    return buffer;
}

std::string readHostSetting(const char *key, const char *def) {
    return win::profileString(hostSettingsPath(), "JavaVM:Options", key, def);
}
