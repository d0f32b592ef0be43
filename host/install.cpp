/*
 * Plans and carries out copying a package's files into a suite folder. planInstall walks the
 * package's folders and picks one action per file; applyInstall carries out only the Add and
 * Replace steps and adds each copied path to the suite's installed list. That list is what a later
 * plan uses to tell the files the package put there from the suite's own; its entries are compared
 * without case.
 */
#include "host/install.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "host/readall.h"
#include "win/files.h"
#include "win/handle.h"

namespace host {

const char kInstalledList[] = "dat\\mivjava-installed.txt";

namespace {

// The plug-in itself and its recording hooks: what the package is for.
const char *const kPluginFiles[] = {"bin\\mivjava.dll", "classes\\qwhooks.jar", "classes\\qwhooks-rt.jar"};
const char *const kFolders[] = {"bin", "classes", "samples", "dat", "config"};

bool isPluginFile(const std::string &path) {
    for (const char *p : kPluginFiles) {
        // Compared without case: bin\MIVJAVA.DLL is a plug-in file too.
        if (lstrcmpiA(p, path.c_str()) == 0) return true;
    }
    return false;
}

bool isSettingsFile(const std::string &path) {
    // Paths are built from the folder names of kFolders, so the prefix is written exactly as it is
    // here.
    return path.compare(0, 4, "dat\\") == 0 || path.compare(0, 7, "config\\") == 0;
}

std::string lower(std::string text) {
    if (!text.empty()) CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// The files below `root`\`folder`, as paths relative to `root`.
void listFiles(const std::string &root, const std::string &folder, std::vector<std::string> &out) {
    WIN32_FIND_DATAA found;
    win::Find search(FindFirstFileA(win::joinPath(win::joinPath(root, folder), "*").c_str(), &found));
    // A folder the package lacks adds no files.
    if (!search.valid()) return;
    std::vector<std::string> folders;
    do {
        std::string name = found.cFileName;
        // Skipping the dot entries keeps the walk from recursing into the folder itself or its
        // parent.
        if (name == "." || name == "..") continue;
        std::string path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folders.push_back(path);
        else out.push_back(path);
    } while (FindNextFileA(search.get(), &found));
    for (const std::string &sub : folders) listFiles(root, sub, out);
}

// The lines of the suite's list of the files the package put there.
std::vector<std::string> installedList(const std::string &suite) {
    std::vector<std::string> paths;
    // A missing list gives no lines: the first getline on the unopened stream fails.
    std::ifstream list(win::joinPath(suite, kInstalledList));
    std::string line;
    while (std::getline(list, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) paths.push_back(line);
    }
    return paths;
}

std::set<std::string> lowered(const std::vector<std::string> &paths) {
    std::set<std::string> out;
    for (const std::string &p : paths) out.insert(lower(p));
    return out;
}

// bk_<name> beside the file; bk_<name>.1, .2 ... when earlier backups are there.
std::string backupName(const std::string &suite, const std::string &path) {
    size_t slash = path.rfind('\\');
    std::string folder = path.substr(0, slash + 1), name = "bk_" + path.substr(slash + 1);
    std::string candidate = name;
    for (int n = 1; win::pathExists(win::joinPath(suite, folder + candidate)); ++n) {
        candidate = name + "." + std::to_string(n);
    }
    return candidate;
}

bool makeFolders(const std::string &path) {
    // Starts after the drive root: for C:\a\b it makes C:\a and then C:\a\b, and a folder that
    // already exists is no error.
    for (size_t i = 3; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\') {
            std::string part = path.substr(0, i);
            if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
        }
    }
    return true;
}

}  // namespace

std::vector<InstallStep> planInstall(const std::string &package, const std::string &suite, bool replacePlugin) {
    std::vector<std::string> files;
    for (const char *folder : kFolders) listFiles(package, folder, files);
    // Sorting gives the plan a fixed order whatever order the folder search returns.
    std::sort(files.begin(), files.end());
    const std::set<std::string> ours = lowered(installedList(suite));
    std::vector<InstallStep> steps;
    for (const std::string &path : files) {
        InstallStep step{path, InstallAction::Add, ""};
        const std::string target = win::joinPath(suite, path);
        if (!win::pathExists(target)) {
            step.action = InstallAction::Add;
        } else if (readAll(target) == readAll(win::joinPath(package, path))) {
            step.action = InstallAction::Same;
        } else if (isSettingsFile(path)) {
            step.action = InstallAction::KeepSettings;
        } else if (ours.count(lower(path)) || (replacePlugin && isPluginFile(path))) {
            step.action = InstallAction::Replace;
            step.backup = backupName(suite, path);
        } else {
            step.action = InstallAction::KeepSuites;
        }
        steps.push_back(step);
    }
    return steps;
}

bool applyInstall(const std::string &package, const std::string &suite, const std::vector<InstallStep> &steps,
                  std::string &error) {
    std::vector<std::string> listed = installedList(suite);
    std::set<std::string> ours = lowered(listed);
    for (const InstallStep &step : steps) {
        const std::string from = win::joinPath(package, step.path), to = win::joinPath(suite, step.path);
        if (step.action == InstallAction::Add) {
            // With fail-if-exists set, an Add step fails when the file has appeared since the plan
            // was made.
            if (!makeFolders(to.substr(0, to.rfind('\\'))) || !CopyFileA(from.c_str(), to.c_str(), TRUE)) {
                error = "cannot copy " + from + " to " + to;
                return false;
            }
        } else if (step.action == InstallAction::Replace) {
            const std::string backup = win::joinPath(to.substr(0, to.rfind('\\')), step.backup);
            // The backup is copied with fail-if-exists, so an existing backup is never
            // overwritten.
            if (!CopyFileA(to.c_str(), backup.c_str(), TRUE)) {
                error = "cannot back " + to + " up as " + backup;
                return false;
            }
            if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) {
                error = "cannot copy " + from + " to " + to + " (the old file is kept as " + backup + ")";
                return false;
            }
        } else {
            continue;
        }
        // Only copied paths reach this line; a path already listed is not listed twice.
        if (ours.insert(lower(step.path)).second) listed.push_back(step.path);
    }
    // With nothing listed before and nothing copied now, no list file is made.
    if (listed.empty()) return true;
    const std::string listPath = win::joinPath(suite, kInstalledList);
    makeFolders(listPath.substr(0, listPath.rfind('\\')));
    // The list is rewritten whole with CRLF line ends; it keeps the earlier entries, since listed
    // started from the existing list.
    std::ofstream list(listPath, std::ios::binary | std::ios::trunc);
    for (const std::string &path : listed) list << path << "\r\n";
    list.flush();
    // Checked after the flush, so that a failed write of the buffered lines is reported too.
    if (!list) {
        error = "cannot write " + listPath;
        return false;
    }
    return true;
}

std::string describeStep(const InstallStep &step) {
    switch (step.action) {
    case InstallAction::Add: return "add      " + step.path;
    case InstallAction::Same: return "same     " + step.path;
    case InstallAction::Replace: return "replace  " + step.path + " (the old one kept as " + step.backup + ")";
    case InstallAction::KeepSuites: return "keep     " + step.path + ": the suite's own";
    case InstallAction::KeepSettings:
        return "keep     " + step.path + ": the suite's settings (add the keys it lacks by hand, docs\\install.md)";
    }
    // Reached only for a value outside the enum.
    return step.path;
}

}  // namespace host
