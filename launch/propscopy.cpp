/*
 * Copies the suite's jprops.ini into the output directory. CopyFileA with FALSE overwrites an
 * existing copy, and a failure is only logged, with the error code read right after the copy.
 */
#include "launch/propscopy.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "companion/jvenvkit.h"
#include "core/state.h"
#include "sink/log.h"
#include "win/files.h"

void copyPropsFile() {
    char *root = getQwRootDir();
    if (!root) {
        logText("Error: copyPropsFile cannot get QW root.");
        return;
    }
    std::string source = win::joinPath(win::joinPath(root, "dat"), "jprops.ini");
    std::free(root);
    std::string target = outputPath("jprops.ini");
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
        DWORD error = GetLastError();
        const PluginState &ps = pluginState();
        logTextIfOn("Error occured while copying jprops.ini to " +
                    (ps.outputDir.set ? ps.outputDir.text : std::string()) + ", " + systemErrorText(error));
    }
}
