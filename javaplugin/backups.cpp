/*
 * Restores Java Plug-in property files from their "bk_" backups beside them: either every profile
 * backup matching the pattern, or the single deployment backup. Each restoration is a move that
 * replaces the file, with a copy as the fallback when the move is refused.
 */
#include "javaplugin/backups.h"

#include <windows.h>

#include "javaplugin/propfiles.h"
#include "javaplugin/userdirs.h"
#include "sink/log.h"
#include "win/files.h"

namespace {

const char kBackupPrefix[] = "bk_";

}  // namespace

bool putBack(const std::string &file, const std::string &backup) {
    // One move replaces the file: it is never gone while the backup stays.
    if (MoveFileExA(backup.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    // The copy's result is ignored; the false return still reports the refused move, which
    // restoreBackup logs.
    CopyFileA(backup.c_str(), file.c_str(), FALSE);
    return false;
}

void restoreBackup(const std::string &file, const std::string &backup) {
    if (!win::pathExists(backup)) return;
    if (!putBack(file, backup)) logTextIfOn("Failed to rename file: " + backup + ". ");
}

void restoreProfileBackups() {
    std::string dir = findProfileJavaDir();
    if (dir.empty()) return;
    for (const std::string &name : listMatchingFiles(dir + kBackupPrefix + "properties*")) {
        if (win::isFolder(dir + name)) continue;
        // The name without the prefix names the file, so "bk_properties2" restores "properties2".
        // sizeof counts the terminator, hence the -1.
        restoreBackup(dir + name.substr(sizeof kBackupPrefix - 1), dir + name);
    }
}

void restoreDeploymentBackup() {
    std::string dir = findDeploymentDir();
    if (dir.empty() || !win::pathExists(dir)) return;
    restoreBackup(dir + "deployment.properties", dir + kBackupPrefix + "deployment.properties");
}
