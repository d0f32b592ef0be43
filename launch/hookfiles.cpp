/*
 * Copies the suite's *.hooks files into the output directory. copyHookFiles lists the classes
 * folder with FindFirstFile and FindNextFile and hands each path to copyHookFile. copyHookFile
 * builds the destination from the shared output directory and overwrites any older copy.
 */
#include "launch/hookfiles.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <io.h>
#include <string>

#include "companion/jvenvkit.h"
#include "core/state.h"
#include "sink/log.h"
#include "win/handle.h"

namespace {

// <outputDir><name><ext>.log for the file at `source`.
std::string destinationOf(const std::string &source) {
    // npos + 1 wraps to 0, so a path without a separator is taken whole. For example,
    // "C:\\q\\classes\\protocol.hooks" gives "<outputDir>protocol.hooks.log".
    std::string name = source.substr(source.find_last_of("\\/") + 1);
    return pluginState().outputDir.text + name + ".log";
}

void copyHookFile(const std::string &source) {
    std::string destination = destinationOf(source);
    if (_access(source.c_str(), 0) != 0) return;
    std::printf("Copying file %s to %s\n", source.c_str(), destination.c_str());
    if (!CopyFileA(source.c_str(), destination.c_str(), FALSE)) {
        logTextIfOn("Warning: problem occured while copying " + source + " to " + destination);
    }
}

}  // namespace

void copyHookFiles() {
    char *owned = getQwClassesDir();
    if (!owned) return;
    std::string classes = owned;
    // getQwClassesDir returns a text the caller owns; it is freed right after being copied.
    std::free(owned);

    WIN32_FIND_DATAA found;
    win::Find search(FindFirstFileA((classes + "\\*.hooks").c_str(), &found));
    if (!search.valid()) {
        std::printf("Unable to find any .hooks files. Get Last Error reports %d\n", static_cast<int>(GetLastError()));
        std::fflush(stdout);
        return;
    }
    do {
        std::string path = classes + "\\" + found.cFileName;
        std::printf("Found file %s\n", path.c_str());
        copyHookFile(path);
    } while (FindNextFileA(search.get(), &found));
    // The loop ends when FindNextFileA fails, and only ERROR_NO_MORE_FILES means the listing
    // finished normally.
    if (GetLastError() != ERROR_NO_MORE_FILES) std::printf("FindNextFile() failed!");
    std::fflush(stdout);
}
