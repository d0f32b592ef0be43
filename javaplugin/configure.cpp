/*
 * Prepares the Java Plug-in for recording and undoes it. configureJavaPlugin tells the plug-in's
 * generation from its control library path. The 1.1 family gets its hook through an environment
 * variable. Later families get a boot class path option merged into the user's "Java Runtime
 * Parameters" registry value and, together with the escaped parameters, into the version property
 * files. What was changed is noted in the shared javaPluginState. restoreJavaPlugin reads those
 * notes to put back the registry value and the backed-up files, clearing each flag so that a
 * second call repeats only releaseUserenv.
 */
#include "javaplugin/configure.h"

#include <windows.h>

#include <cstdlib>

#include "companion/jvenvkit.h"
#include "companion/text.h"
#include "javaplugin/backups.h"
#include "javaplugin/deployment.h"
#include "javaplugin/pluginstate.h"
#include "javaplugin/propfiles.h"
#include "javaplugin/regtrace.h"
#include "javaplugin/runtimeparams.h"
#include "javaplugin/userdirs.h"
#include "javaplugin/versionfiles.h"
#include "settings/recsettings.h"
#include "sink/log.h"
#include "win/env.h"
#include "win/shortpath.h"

namespace {

const char kControlKey[] = "SOFTWARE\\Classes\\CLSID\\{8AD9C840-044E-11D1-B3E9-00805F499D93}\\InprocServer32";
const char kUserPluginKey[] = "Software\\JavaSoft\\Java Plug-in";
const char kRuntimeParams[] = "Java Runtime Parameters";

// The boot-class-path option of the registry value and the older property
// files: " " when the user gives one; empty (and false) without a classes
// folder.
bool bootOption(const std::string &vmParams, bool loadParentFirst, bool useLocalVendorClasses, std::string &option) {
    // When the user's parameters already name a boot class path, no second one is added; the
    // single space is a non-empty placeholder.
    if (vmParams.find("-Xbootclasspath") != std::string::npos) {
        option = " ";
        return true;
    }
    char *classes = getQwClassesDir();
    if (!classes) return false;
    const std::string s = win::shortPathOrLong(classes);
    std::free(classes);
    option = "-Xbootclasspath/p:" + s;
    // With a classes folder C:\Q\classes and both flags set, the option becomes
    // "-Xbootclasspath/p:C:\Q\classes;C:\Q\classes\srv;C:\Q\classes\boot".
    if (loadParentFirst && useLocalVendorClasses) {
        option += ";" + s + "\\srv;" + s + "\\boot";
    } else if (loadParentFirst) {
        option += ";" + s + "\\boot";
    } else if (useLocalVendorClasses) {
        option += ";" + s + "\\srv";
    }
    return true;
}

// The registry step: the merged parameters become "Java Runtime
// Parameters"; what was there is recorded for the restoration.
void writeRuntimeParams(const std::string &userParams, const std::string &option) {
    JavaPluginState &st = javaPluginState();
    char *value = get_reg_text(HKEY_CURRENT_USER, kUserPluginKey, kRuntimeParams);
    // A second preparation before a restoration finds its own value there:
    // the record of the first stays.
    const bool record = !st.runtimeParamsChanged;
    // Only the first preparation records whether the value existed and which key levels were
    // missing, so a restoration returns to the state before any preparation.
    if (record) {
        st.runtimeParamsExisted = value != nullptr;
        st.runtimeKeyCreated = firstMissingLevel(HKEY_CURRENT_USER, kUserPluginKey);
    }
    std::string previous = companion::take(value);
    const std::string merged = mergeRuntimeParams(userParams, previous, option, record);
    st.runtimeParamsChanged = true;
    set_reg_value(HKEY_CURRENT_USER, kUserPluginKey, kRuntimeParams, merged.c_str(),
                  static_cast<int>(merged.size()));
}

}  // namespace

int configureJavaPlugin(const std::string &vmParams, bool useLocalVendorClasses, bool hookLibraryMode) {
    JavaPluginState &st = javaPluginState();
    char *control = get_reg_text(HKEY_LOCAL_MACHINE, kControlKey, nullptr);
    if (!control) {
        logTextIfOn("Warning: Registry doesn not have key assosiated with plugin. Plugin is not supported.\n");
        return 0;
    }
    const std::string library = companion::take(control);
    // Decided by substrings of the library path, "1.1" first and then "1.2"; anything else,
    // including a path with no version in it, counts as 1.3 or later.
    if (library.find("1.1") != std::string::npos) {
        st.generation = PluginGen11;
    } else if (library.find("1.2") != std::string::npos) {
        st.generation = PluginGen12;
    } else {
        st.generation = PluginGen13Plus;
    }
    const bool loadParentFirst = recorderSettingIsOne("LoadParentFirst");

    std::string option, userParams;
    if (st.generation == PluginGen11) {
        win::putEnvironment("_CLASSLOAD_HOOK=jvmtap");
    } else {
        // In hook-library mode the later families need no registry or file change, and success is
        // returned before anything is written.
        if (hookLibraryMode) return 1;
        if (!bootOption(vmParams, loadParentFirst, useLocalVendorClasses, option)) return 0;
        // Empty parameters become " ", otherwise the text that envsubstitute returns for them.
        userParams = vmParams.empty() ? std::string(" ") : companion::take(envsubstitute(vmParams.c_str()));
        writeRuntimeParams(userParams, option);
    }

    // Set before the file steps so that restoreJavaPlugin puts the backups back even when a later
    // step returns 0.
    st.filesPrepared = true;
    configureDeploymentProperties(vmParams, useLocalVendorClasses);

    const std::string profileDir = findProfileJavaDir();
    // Without a profile Java directory the registry step stands and the call still succeeds.
    if (profileDir.empty()) return 1;
    // Backups left by an interrupted run are put back first, so the files are created and edited
    // starting from the user's versions.
    restoreProfileBackups();
    if (!createVersionPropertyFiles(profileDir)) return 0;
    // The 1.1 family takes the hooks from the environment: the files of the
    // other versions are left as they are.
    if (st.generation != PluginGen11) {
        editVersionPropertyFiles(profileDir, escapePropertyValue(userParams), escapePropertyValue(option));
    }
    return 1;
}

void restoreJavaPlugin() {
    JavaPluginState &st = javaPluginState();
    if (st.runtimeParamsChanged) {
        // A non-empty saved text is written back. A value that existed with nothing saved is
        // written empty. A value that did not exist is deleted, together with the key levels this
        // preparation created.
        if (st.savedRuntimeParams.set && !st.savedRuntimeParams.text.empty()) {
            const std::string &saved = st.savedRuntimeParams.text;
            set_reg_value(HKEY_CURRENT_USER, kUserPluginKey, kRuntimeParams, saved.c_str(),
                          static_cast<int>(saved.size()));
        } else if (st.runtimeParamsExisted) {
            set_reg_value(HKEY_CURRENT_USER, kUserPluginKey, kRuntimeParams, "", 0);
        } else {
            delete_reg_value(HKEY_CURRENT_USER, kUserPluginKey, kRuntimeParams);
            removeCreatedLevels(HKEY_CURRENT_USER, kUserPluginKey, st.runtimeKeyCreated);
        }
        st.savedRuntimeParams.reset();
        st.runtimeKeyCreated.clear();
        st.runtimeParamsChanged = false;
        st.runtimeParamsExisted = false;
    }
    if (st.filesPrepared) {
        restoreProfileBackups();
        recoverHeldDeploymentBackup();
        restoreDeploymentBackup();
        st.filesPrepared = false;
    }
    releaseUserenv();
}
