/*
 * For each Java Plug-in version listed under HKLM, creates a missing per-version property file and
 * calls provisionClassicVm. The file is made by running that version's javaw with
 * utils.PluginPropsCreator through RunDosEmulator. editVersionPropertyFiles then rewrites the
 * javaplugin.jre.params line of every properties* file in the profile Java folder with the merged
 * recording parameters.
 */
#include "javaplugin/versionfiles.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>

#include "companion/jvenvkit.h"
#include "companion/text.h"
#include "core/state.h"
#include "javaplugin/classicvm.h"
#include "javaplugin/propedit.h"
#include "javaplugin/propfiles.h"
#include "javaplugin/runtimeparams.h"
#include "sink/log.h"
#include "win/files.h"

namespace {

const char kPluginKey[] = "Software\\JavaSoft\\Java Plug-in";

void runCreator(const std::string &javaw, const std::string &javaHome, const std::string &classesDir,
                const std::string &nodot) {
    // The classpath puts the version's jaws.jar before the classes folder, and the dot-free
    // version goes to the VM as the system property javaplugin.nodotversion.
    const std::string command = "\"" + javaw + "\" -classpath \"" + javaHome + "\\lib\\jaws.jar;" + classesDir +
                                "\" -Djavaplugin.nodotversion=" + nodot + " utils.PluginPropsCreator";
    char *root = getQwRootDir();
    if (!root) {
        logText("Error: Failed to get QW root dir.");
        return;
    }
    // "<output dir>\plugin<nodot>_<seconds>"; the output directory ends in a
    // backslash already.
    const std::string output = pluginState().outputDir.text + "\\plugin" + nodot + "_" +
                               std::to_string(static_cast<long long>(std::time(nullptr)));
    if (RunDosEmulator(output.c_str(), command.c_str(), root) != 0) {
        logTextIfOn("starting process " + command + " failed!");
    }
    std::free(root);
}

}  // namespace

bool createVersionPropertyFiles(const std::string &profileDir) {
    char *names = get_reg_subkey_text(HKEY_LOCAL_MACHINE, kPluginKey);
    // No registered plug-in versions means there is nothing to create, which counts as success;
    // only a missing classes folder returns false.
    if (!names) return true;
    const std::string list = companion::take(names);
    const std::string classesDir = companion::take(getQwClassesDir());
    if (classesDir.empty()) return false;
    size_t pos = 0;
    // With pos <= size, an empty list or a trailing ";" yields one empty version, which the next
    // check skips.
    while (pos <= list.size()) {
        size_t end = list.find(';', pos);
        if (end == std::string::npos) end = list.size();
        const std::string version = list.substr(pos, end - pos);
        pos = end + 1;
        if (version.empty()) continue;
        const std::string nodot = versionWithoutDots(version);
        const std::string javaHome =
            companion::take(get_reg_text(HKEY_LOCAL_MACHINE, (std::string(kPluginKey) + "\\" + version).c_str(), "JavaHome"));
        // Without JavaHome the version is skipped entirely, its classic VM included.
        if (javaHome.empty()) continue;
        const std::string javaw = javaHome + "\\bin\\javaw.exe";
        // When properties<nodot> already exists or there is no javaw.exe, no creator runs, but
        // provisionClassicVm is still called.
        if (!win::pathExists(profileDir + "properties" + nodot) && win::pathExists(javaw)) {
            runCreator(javaw, javaHome, classesDir, nodot);
        }
        provisionClassicVm(version, true);
    }
    return true;
}

void editVersionPropertyFiles(const std::string &profileDir, const std::string &userParams,
                                 const std::string &option) {
    for (const std::string &name : listMatchingFiles(profileDir + "properties*")) {
        const std::string path = profileDir + name;
        // The wildcard also matches folders, and it may list entries that have gone since; both
        // are skipped.
        if (!win::pathExists(path) || win::isFolder(path)) continue;
        std::string previous;
        // An unreadable file, or one without the key, counts as having no previous value. Since
        // record is false, these files never touch savedRuntimeParams.
        if (!readPropertyValue(path, previous)) previous.clear();
        const std::string value = mergeRuntimeParams(userParams, previous, option, false);
        editPropertyFile("javaplugin.jre.params=", profileDir, name, value);
    }
}
