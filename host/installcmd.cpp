// mivhost install: copies the package this program belongs to into an
// existing suite folder without replacing what is the suite's own.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/commands.h"
#include "host/install.h"
#include "win/files.h"
#include "win/module.h"

namespace host {
namespace {

// Shown after "Usage: mivhost install" when main finds a help option among this command's
// arguments.
const char kSynopsis[] = "--into SUITE [--dry-run] [--replace-plugin]";
const char kDetails[] =
    "Copies the package that holds this mivhost.exe (the folder above its bin)\n"
    "into the suite folder SUITE: bin, classes, samples, dat and config. One\n"
    "line per file says what happens to it:\n"
    "  add      the suite lacks the file: it is copied\n"
    "  same     the suite's copy is the package's\n"
    "  replace  an earlier install of the package put it there: the old one is\n"
    "           kept beside it as bk_<name> (bk_<name>.1 ... when taken)\n"
    "  keep     the suite's own file (its companion libraries, its sed.exe, its\n"
    "           hooks files, ...) or its settings: never replaced\n"
    "The files the package put into the suite are listed in its\n"
    "dat\\mivjava-installed.txt.\n"
    "\n"
    "  --into SUITE      the suite's root folder (it must exist)\n"
    "  --dry-run         prints the lines and changes nothing\n"
    "  --replace-plugin  replaces the suite's own bin\\mivjava.dll and\n"
    "                    classes\\qwhooks*.jar too (each backed up)\n"
    "\n"
    "Exit codes: 0 done, 2 bad usage, 3 a copy failed.\n";

// Keeps at least three characters, so a drive root such as "C:\" keeps its backslash while
// "D:\suite\\" becomes "D:\suite". The suite then has the same form as `package`, which substr
// leaves with no final separator, so the comparison with it below can match.
std::string withoutFinalSlash(std::string path) {
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

int run(int argc, char **argv) {
    std::string suite;
    bool dryRun = false, replacePlugin = false;
    // argv[0] is "install", because main passes its argv from the command name on. When "--into"
    // is the last argument it has no value, so it falls through to the unknown-option error. A
    // repeated "--into" keeps the last value.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--into") == 0 && i + 1 < argc) {
            suite = argv[++i];
        } else if (std::strcmp(argv[i], "--dry-run") == 0) {
            dryRun = true;
        } else if (std::strcmp(argv[i], "--replace-plugin") == 0) {
            replacePlugin = true;
        } else {
            std::fprintf(stderr, "mivhost install: unknown option or missing value: %s\n", argv[i]);
            return kExitUsage;
        }
    }
    if (suite.empty()) {
        std::fprintf(stderr, "mivhost install: --into SUITE is required (see mivhost install --help)\n");
        return kExitUsage;
    }
    // Relative paths and mixed slashes are settled before any check, so every later message shows
    // the absolute suite path.
    suite = withoutFinalSlash(win::fullPath(suite));
    std::string exe = win::modulePath(nullptr);
    // Two cuts at the last separator go from the exe to its bin folder and then to the package
    // root: "C:\pkg\bin\mivhost.exe" gives "C:\pkg\bin" and then "C:\pkg".
    std::string bin = exe.substr(0, exe.find_last_of("\\/"));
    std::string package = bin.substr(0, bin.find_last_of("\\/"));
    // The check uses the package's own plug-in, so a mivhost.exe copied outside an unpacked
    // package is refused as bad usage before the suite is examined.
    if (!win::isFile(win::joinPath(package, "bin\\mivjava.dll"))) {
        std::fprintf(stderr, "mivhost install: %s is not an unpacked package (no bin\\mivjava.dll)\n", package.c_str());
        return kExitUsage;
    }
    if (!win::isFolder(suite)) {
        std::fprintf(stderr, "mivhost install: the suite folder %s does not exist\n", suite.c_str());
        return kExitUsage;
    }
    // The comparison ignores case, as Windows paths do, so "c:\PKG" and "C:\pkg" count as the same
    // folder.
    if (lstrcmpiA(suite.c_str(), package.c_str()) == 0) {
        std::fprintf(stderr, "mivhost install: %s is the package itself\n", suite.c_str());
        return kExitUsage;
    }
    // The plan is made in both modes, so a dry run prints exactly the lines that a real install
    // would carry out.
    std::vector<InstallStep> steps = planInstall(package, suite, replacePlugin);
    std::printf("%s %s into %s\n", dryRun ? "dry run: nothing is changed; installing" : "installing", package.c_str(),
                suite.c_str());
    for (const InstallStep &step : steps) std::printf("%s\n", describeStep(step).c_str());
    if (dryRun) return kExitOk;
    std::string error;
    // applyInstall stops at the first failing step. The exit code here is the one that the help
    // text lists as 3.
    if (!applyInstall(package, suite, steps, error)) {
        std::fprintf(stderr, "mivhost install: %s\n", error.c_str());
        return kExitFailure;
    }
    std::printf("installed; the package's files are listed in %s\n", win::joinPath(suite, kInstalledList).c_str());
    return kExitOk;
}

}  // namespace

Command installCommand() { return {"install", kSynopsis, "Installs this package into a suite folder, keeping the suite's own files.", kDetails, run}; }

}  // namespace host
