/*
 * Records the installed browsers' paths in the settings file. Each path is lower-cased and offered
 * to two slots, one per program name. A slot whose selection key was empty when it was built takes
 * the first matching path as that key, and later matches go onto its history. detectBrowsers
 * gathers the paths and frees the list before recording.
 */
#include "dialog/browsers.h"

#include "companion/brolist.h"
#include "companion/jvenvkit.h"
#include "dialog/history.h"
#include "dialog/pagestate.h"
#include "dialog/settings.h"

namespace dialog {
namespace {

// One browser's selection key, and whether this pass may still set it.
class BrowserSlot {
public:
    // The slot is open only when its selection key held nothing at construction, so an existing
    // selection is never overwritten here.
    BrowserSlot(const char *program, const char *selectionKey, const char *historyKey)
        : program_(program), selectionKey_(selectionKey), historyKey_(historyKey),
          open_(readSetting(selectionKey, kApplicationCapacity).empty()) {}

    void offer(const std::string &lowered) {
        if (lowered.find(program_) == std::string::npos) return;
        if (open_) {
            writeSetting(selectionKey_, lowered);
            open_ = false;
        } else {
            // A second match in the same pass, or any match when a selection already existed, goes
            // onto the history instead.
            pushHistory(lowered, historyKey_, kApplicationCapacity);
        }
    }

private:
    const char *program_;
    const char *selectionKey_;
    const char *historyKey_;
    bool open_;
};

}  // namespace

void recordBrowsers(const std::vector<std::string> &paths) {
    BrowserSlot netscape("netscape.exe", "Java_Select_Netscape", "Java_Netscape_Item");
    BrowserSlot iexplore("iexplore.exe", "Java_Select_IExplore", "Java_IExplore_Item");
    for (const std::string &path : paths) {
        std::string lowered = path;
        // Lower-cased so the search for the lower-case program names matches paths in any case.
        if (!lowered.empty()) string_tolower(&lowered[0]);
        netscape.offer(lowered);
        iexplore.offer(lowered);
    }
}

void detectBrowsers() {
    BrowserPathList list = {0, nullptr};
    GetBrowserPathList(&list);
    std::vector<std::string> paths;
    for (int i = 0; i < list.count; ++i) {
        if (list.paths[i]) paths.emplace_back(list.paths[i]);
    }
    // The list is freed before recording, so nothing below refers to its memory.
    FreeBrowserPathList(&list);
    recordBrowsers(paths);
}

}  // namespace dialog
