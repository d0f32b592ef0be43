#include "launch/hostsettings.h"

#include <windows.h>

#include <cstdlib>

#include "companion/jvenvkit.h"
#include "companion/pathfix.h"
#include "launch/logtext.h"

namespace {

// A settings file whose path the path-resolution library cannot give (it
// gives at most 259 characters, and the profile functions take no more) is
// named once in the log, so that its settings are not missed in silence.
void reportUnreachableSettings() {
    char *root = getQwRootDir();
    if (!root) return;
    std::string wanted = std::string(root) + "config\\mivett.ini";
    std::free(root);
    static std::string reported;
    if (wanted.size() < PATHFIX_BUFFER_SIZE || wanted == reported) return;
    reported = wanted;
    logText("Error : the host settings file " + wanted + " is past 259 characters and cannot be read; "
            "its defaults are used (move the suite to a shorter folder)\n");
}

}  // namespace

std::string hostSettingsPath() {
    char buffer[PATHFIX_BUFFER_SIZE] = "";
    if (GetFullPath(PATHFIX_CONFIG_FILE, 0, "mivett.ini", buffer) != 0) {
        reportUnreachableSettings();
        return {};
    }
    buffer[PATHFIX_BUFFER_SIZE - 1] = '\0';
    return buffer;
}

std::string readProfileText(const std::string &path, const char *section, const char *key,
                            const char *def) {
    std::string fallback = def ? def : "";
    if (path.empty()) return fallback;
    // The reader cuts at its buffer without saying so: a result that fills
    // the buffer may be cut, so read again with more room.
    std::string value(256, '\0');
    for (;;) {
        DWORD n = GetPrivateProfileStringA(section, key, fallback.c_str(), &value[0],
                                           static_cast<DWORD>(value.size()), path.c_str());
        if (n + 1 < value.size() || value.size() >= (1u << 22)) {
            value.resize(n < value.size() ? n : 0);
            return value;
        }
        value.assign(value.size() * 4, '\0');
    }
}

std::string readHostSetting(const char *key, const char *def) {
    return readProfileText(hostSettingsPath(), "JavaVM:Options", key, def);
}
