// The site's own rewriting of every script: the suite's GNU sed with
// <root>\dat\user.sed over Actions.java.
#include <windows.h>

#include <string>

#include "codegen/codegen.h"
#include "companion/jvenvkit.h"
#include "companion/text.h"
#include "core/loglevel.h"
#include "core/state.h"
#include "sink/log.h"
#include "sink/sections.h"
#include "win/files.h"

namespace codegen {
namespace {

constexpr char kLaunchFailed[] =
    "Failed to launch sed.exe.\nCheck that your PATH environment variable contains path to sed executable.";

std::string withoutTrailingSeparator(std::string path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

// "<bin>\sed" -f "<user.sed>" "<Actions.java>", the program folder from
// getQwBinDir, else <root>\bin.
std::string sedCommand(const std::string &root, const std::string &userSed, const std::string &script) {
    std::string bin = companion::take(getQwBinDir());
    std::string sed = bin.empty() ? withoutTrailingSeparator(root) + "\\bin\\sed" : bin + "\\sed";
    return "\"" + sed + "\" -f \"" + userSed + "\" \"" + script + "\"";
}

}  // namespace

int postProcessScript() {
    const PluginState &s = pluginState();
    std::string root = companion::take(getQwRootDir());
    if (root.empty()) {
        writeSection("LOG", "Error : failed to get QW root.\n");
        return -1;
    }
    // Without an output directory there is no script to rewrite.
    if (!s.outputDir.set || s.outputDir.text.empty()) return -1;
    std::string script = outputPath("Actions.java");
    std::string output = outputPath("Actions.java.sed");
    std::string userSed = withoutTrailingSeparator(root) + "\\dat\\user.sed";
    if (!win::isFile(userSed)) return -1;

    if (!CopyFileA(userSed.c_str(), outputPath("user.sed").c_str(), FALSE) && isLogOn()) {
        writeSection("LOG", "Error occured while copying %s to %s\n", userSed.c_str(), s.outputDir.text.c_str());
    }
    std::string command = sedCommand(root, userSed, script);
    backup(1, script.c_str());
    DeleteFileA(output.c_str());

    if (RunDosEmulator(output.c_str(), command.c_str(), s.outputDir.text.c_str()) < 0) {
        // The output of a sed that failed (its messages, part of the script)
        // stays in Actions.java.sed; the script stays as assembled.
        DWORD error = GetLastError();
        if (isLogOn()) {
            SetLastError(error);
            showSystemError("launchUserSed", kLaunchFailed, -1);
            writeSection("LOG", "%s\n", kLaunchFailed);
        }
        return -1;
    }
    if (CopyFileA(output.c_str(), script.c_str(), FALSE)) return 0;
    DWORD error = GetLastError();
    appendToLog("Error : the output of user.sed could not replace Actions.java (" + systemErrorText(error) + ")\n");
    return kScriptDamaged;
}

}  // namespace codegen
