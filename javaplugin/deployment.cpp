#include "javaplugin/deployment.h"

#include <windows.h>

#include <cstdlib>

#include "companion/jvenvkit.h"
#include "javaplugin/backups.h"
#include "javaplugin/propedit.h"
#include "javaplugin/userdirs.h"
#include "settings/recsettings.h"
#include "sink/log.h"
#include "win/files.h"
#include "win/shortpath.h"

namespace {

const char kFile[] = "deployment.properties";
const char kBackup[] = "bk_deployment.properties";
// Where the first backup waits while a later edit makes its own.
const char kHeld[] = "bk_deployment.properties.first";

// An existing deployment directory, or empty.
std::string existingDeploymentDir() {
    std::string dir = findDeploymentDir();
    return !dir.empty() && win::isFolder(dir) ? dir : std::string();
}

// One edit that keeps the backup made by an earlier edit of this
// preparation: that backup is set aside, and put back over the one the edit
// makes. When it cannot be set aside, the version is not edited.
void editKeepingFirstBackup(const std::string &dir, const std::string &key, const std::string &text) {
    const std::string backup = dir + kBackup, held = dir + kHeld;
    const bool hadBackup = win::pathExists(backup);
    if (hadBackup && !MoveFileExA(backup.c_str(), held.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        logTextIfOn("Failed to rename file: " + backup + ". ");
        return;
    }
    editPropertyFile(key, dir, kFile, text);
    if (hadBackup && !MoveFileExA(held.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        logTextIfOn("Failed to rename file: " + held + ". ");
    }
}

}  // namespace

std::string deploymentArgs(const std::string &shortClasses, bool useLocalVendorClasses, bool loadParentFirst,
                            const std::string &vmParams) {
    std::string text = " -agentlib:jvmtap -Xbootclasspath/p:" + shortClasses + ";";
    if (useLocalVendorClasses) text += shortClasses + "/srv;";
    if (loadParentFirst) text += shortClasses + "/boot;";
    text += " ";
    for (char &c : text) {
        if (c == '\\') c = '/';
    }
    return text + vmParams;
}

void recoverHeldDeploymentBackup() {
    std::string dir = existingDeploymentDir();
    if (dir.empty() || !win::pathExists(dir + kHeld)) return;
    if (!MoveFileExA((dir + kHeld).c_str(), (dir + kBackup).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        logTextIfOn("Failed to rename file: " + dir + kHeld + ". ");
    }
}

int configureDeploymentProperties(const std::string &vmParams, bool useLocalVendorClasses) {
    std::string appData;
    if (!findAppDataFolder(appData)) return 0;
    const std::string dir = existingDeploymentDir();
    if (dir.empty()) return 0;
    char *classes = getQwClassesDir();
    if (!classes) return 0;
    const std::string text =
        deploymentArgs(win::shortPathOrLong(classes), useLocalVendorClasses, recorderSettingIsOne("LoadParentFirst"),
                        vmParams);
    std::free(classes);

    // What an interrupted recording left goes back before anything is
    // edited: its backup holds the file as the user had it.
    recoverHeldDeploymentBackup();
    restoreDeploymentBackup();

    char *names = get_reg_subkey_text(HKEY_LOCAL_MACHINE, "Software\\JavaSoft\\Java Plug-in");
    const bool listed = names != nullptr;
    const std::string list = listed ? names : "";
    std::free(names);
    int result = 0;
    size_t pos = 0;
    while (listed && pos <= list.size()) {
        size_t end = list.find(';', pos);
        if (end == std::string::npos) end = list.size();
        const std::string version = list.substr(pos, end - pos);
        pos = end + 1;
        if (version.compare(0, 4, "1.6.") != 0) continue;
        editKeepingFirstBackup(dir, "deployment.javapi.jre." + version + ".args=", text);
        result = 1;
    }
    return result;
}
