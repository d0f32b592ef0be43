// The script generation as the host asks for it: Actions.java from the
// recording, then the site's sed.
#include "codegen/codegen.h"

#include <windows.h>

#include "core/state.h"
#include "sink/log.h"
#include "sink/sections.h"
#include "win/msgbox.h"

namespace codegen {
namespace {

// Actions.java is missing or not whole: the user must act before the
// script can be used.
void showScriptFailure(const std::string &why) {
    std::string text = "The script was not generated whole: " + why + ".\n\nFolder: " + pluginState().outputDir.text +
                       "\n\nFree space on that disk (or make the folder writable) and generate the script again.";
    win::messageBox(nullptr, text.c_str(), "Script Generation Error", MB_ICONWARNING);
}

}  // namespace

int generateScript() {
    int result = 0;
    if (pluginState().logServerAvailable) {
        std::string failure = assembleScript();
        if (!failure.empty()) {
            appendToLog("-------------------->\nError : " + failure + "\n");
            showScriptFailure(failure);
            return -1;
        }
        // The stop has told the user already; the script is whole but lacks
        // what the recording lost.
        std::string lost;
        for (const char *section : {"IMPORTS", "VARS", "CODE", "CALLBACK"}) {
            std::string loss = sectionLoss(section);
            if (!loss.empty()) lost += loss + "\n";
        }
        if (!lost.empty()) {
            appendToLog("-------------------->\nError : Actions.java lacks what the recording lost:\n" + lost);
            result = -1;
        }
    }
    if (postProcessScript() == kScriptDamaged) {
        showScriptFailure("the output of user.sed could not replace Actions.java");
        return -1;
    }
    return result;
}

}  // namespace codegen
