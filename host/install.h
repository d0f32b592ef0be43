// Installing the package into an existing suite folder: what goes where,
// and what must never be replaced. A file that the suite already has is the
// suite's own and stays, unless an earlier install of this package put it
// there (the list dat\mivjava-installed.txt of the suite says so); such a
// file is replaced by a newer copy after a "bk_" backup beside it. The
// plug-in's own files replace a suite's own copy only when asked to
// (--replace-plugin), with a backup as well. The settings files
// (dat\jprops.ini, config\mivett.ini) are copied only into a suite that has
// none.
#pragma once
#include <string>
#include <vector>

namespace host {

enum class InstallAction {
    Add,          // the suite lacks the file: copied
    Same,         // the suite's copy is the package's: nothing to do
    Replace,      // ours from an earlier install, or the plug-in when asked: backed up, then replaced
    KeepSuites,   // the suite's own: stays
    KeepSettings, // the suite's settings file: stays (keys it lacks are added by hand)
};

struct InstallStep {
    std::string path;    // relative to both roots, e.g. "bin\\mivjava.dll"
    InstallAction action;
    std::string backup;  // Replace: the backup's name beside the file
};

// The name of the list of the files the package put into a suite.
extern const char kInstalledList[];

// The steps that installing the package folder `package` into the suite
// folder `suite` takes, one per file of the package's bin, classes,
// samples, dat and config folders, in path order.
std::vector<InstallStep> planInstall(const std::string &package, const std::string &suite, bool replacePlugin);

// Carries the steps out: copies, backups, and the list of the package's
// files in the suite. False with `error` at the first step that fails.
bool applyInstall(const std::string &package, const std::string &suite, const std::vector<InstallStep> &steps,
                  std::string &error);

// One line for a step, as the command prints it.
std::string describeStep(const InstallStep &step);

}  // namespace host
