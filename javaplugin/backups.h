// Backups of the Java Plug-in property files: "bk_" + the file's name,
// beside the file, from an edit until the restoration.
#pragma once
#include <string>

// Moves `backup` over `file`. When the move is refused (the backup is held
// open elsewhere), the backup's bytes are copied over the file instead and
// the backup stays. Returns whether the move itself succeeded.
bool putBack(const std::string &file, const std::string &backup);

// When `backup` exists, it replaces `file`; a refused move is logged.
void restoreBackup(const std::string &file, const std::string &backup);

// Puts back every backup "bk_properties*" of the profile Java directory,
// also one whose file is missing (an edit was interrupted).
void restoreProfileBackups();

// Puts back "bk_deployment.properties" of the deployment directory.
void restoreDeploymentBackup();
