/*
 * Gives a Java 1.3 runtime a classic VM by copying jvm.dll from an installed JDK into the
 * runtime's bin\classic folder. The runtime home comes from the Plug-in's JavaSoft registry key or
 * from the registered JRE, and the JDK home from its own JavaSoft key. Each missing piece ends the
 * work with a log line and no error is returned.
 */
#include "javaplugin/classicvm.h"

#include <windows.h>

#include <cstdlib>

#include "companion/jvenvkit.h"
#include "sink/log.h"
#include "win/files.h"

namespace {

// JavaHome of a JavaSoft key under HKEY_LOCAL_MACHINE; false when missing
// or empty.
bool javaHomeOf(const std::string &key, std::string &home) {
    char *value = get_reg_text(HKEY_LOCAL_MACHINE, key.c_str(), "JavaHome");
    if (!value) return false;
    home = value;
    std::free(value);
    return !home.empty();
}

}  // namespace

void provisionClassicVm(const std::string &version, bool pluginMode) {
    // A substring test, so a version text such as "1.3.1" qualifies.
    if (version.find("1.3") == std::string::npos) return;

    std::string home;
    if (pluginMode) {
        if (!javaHomeOf("SOFTWARE\\JavaSoft\\Java Plug-in\\" + version, home)) {
            logTextIfOn("Failed to locate Plugin " + version +
                        " installation folder in registry. Cannot copy 'classic' directory to plugin folder.");
            return;
        }
    } else {
        char *jre = getJREDirFromRegistry();
        if (jre) home = jre;
        // free on a null pointer does nothing, so this is needed only when a directory was found.
        std::free(jre);
        if (home.empty()) {
            logTextIfOn("Failed to locate JRE installation folder in registry. Cannot copy 'classic' directory "
                        "to JRE folder.");
            return;
        }
    }

    const std::string classicDir = win::joinPath(home, "bin\\classic");
    // Only the folder's existence is checked, not its contents.
    if (win::pathExists(classicDir)) return;

    std::string jdkHome;
    // JRE mode always looks up the JDK registered as "1.3", whatever the exact version text.
    const std::string jdkKey = "SOFTWARE\\JavaSoft\\Java Development Kit\\" + (pluginMode ? version : "1.3");
    if (!javaHomeOf(jdkKey, jdkHome) || !win::pathExists(jdkHome)) {
        logTextIfOn("Failed to copy JDK 'classic' directory to plugin folder.\nDid not find full installation of "
                    "JDK1.3 on the local machine.");
        return;
    }

    // From here on the folder exists, so later calls stop at the existence check above even if the
    // copy below fails.
    if (!CreateDirectoryA(classicDir.c_str(), nullptr)) {
        DWORD error = GetLastError();
        logTextIfOn("Failed to create directory: " + classicDir + ". " + systemErrorText(error));
        return;
    }
    const std::string source = win::joinPath(jdkHome, "jre\\bin\\classic\\jvm.dll");
    const std::string target = win::joinPath(classicDir, "jvm.dll");
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
        DWORD error = GetLastError();
        logTextIfOn("Failed to copy file from: " + source + " to: " + target + ". " + systemErrorText(error));
    }
}
