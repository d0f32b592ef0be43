#include "javaplugin/backups.h"

#include <windows.h>

#include "javaplugin/propfiles.h"
#include "javaplugin/userdirs.h"
#include "win/files.h"
#include "sink/log.h"

namespace {

const char kBackupPrefix[] = "bk_";

}  // namespace

bool put_back(const std::string &file, const std::string &backup) {
    // One move replaces the file: it is never gone while the backup stays.
    if (MoveFileExA(backup.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    CopyFileA(backup.c_str(), file.c_str(), FALSE);
    return false;
}

void restore_backup(const std::string &file, const std::string &backup) {
    if (!win::pathExists(backup)) return;
    if (!put_back(file, backup)) logTextIfOn("Failed to rename file: " + backup + ". ");
}

void restore_profile_backups() {
    std::string dir = find_profile_java_dir();
    if (dir.empty()) return;
    for (const std::string &name : list_matching_files(dir + kBackupPrefix + "properties*")) {
        if (win::isFolder(dir + name)) continue;
        restore_backup(dir + name.substr(sizeof kBackupPrefix - 1), dir + name);
    }
}

void restore_deployment_backup() {
    std::string dir = find_deployment_dir();
    if (dir.empty() || !win::pathExists(dir)) return;
    restore_backup(dir + "deployment.properties", dir + kBackupPrefix + "deployment.properties");
}
