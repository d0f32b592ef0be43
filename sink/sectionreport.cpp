#include "sink/sectionreport.h"

#include <windows.h>

#include "core/state.h"
#include "sink/sections.h"
#include "win/msgbox.h"

namespace {

const char *const kRecordedSections[] = {"IMPORTS", "VARS", "CODE", "LOG", "CALLBACK"};

}  // namespace

std::string recordedSectionsLoss() {
    std::string lost;
    for (const char *section : kRecordedSections) {
        std::string loss = sectionLoss(section);
        if (!loss.empty()) lost += loss + "\n";
    }
    return lost;
}

int closeRecordedSections() {
    std::string lost = recordedSectionsLoss();
    if (!lost.empty()) {
        writeSection("LOG", "-------------------->\nError : the recording is incomplete; what these writes held is lost:\n%s",
                     lost.c_str());
    }
    for (const char *section : kRecordedSections) closeSection(section);
    if (lost.empty()) return 0;
    std::string text = "The recording is incomplete: some recorded lines could not be stored in\n" +
                       pluginState().outputDir.text + "\n\n" + lost +
                       "\nFree space on that disk (or make the folder writable) and record again.";
    win::messageBox(nullptr, text.c_str(), "Recording Error", MB_ICONWARNING);
    return -1;
}
