/*
 * Loads mivjava.dll from the folder of mivhost.exe and looks up the two entry points that the
 * commands call. A failed load keeps its Windows error code, and ready turns either that error or
 * a missing export into a message.
 */
#include "host/plugin.h"

#include "win/module.h"

namespace host {
namespace {

// GetLastError is read right after the load attempt, before another call can overwrite it. The
// value is 0 when the library loaded.
win::Library loadLibrary(const std::string &path, DWORD &error) {
    win::Library library(path.c_str());
    error = library ? 0 : GetLastError();
    return library;
}

}  // namespace

// Members are initialised in their declaration order in plugin.h, where path_ and loadError_ come
// before library_. The path is therefore built, and the error slot set to 0, before loadLibrary
// uses them.
Plugin::Plugin()
    : path_(win::moduleFolder(nullptr) + "mivjava.dll"),
      library_(loadLibrary(path_, loadError_)),
      pageProcedure_(library_.procAddress<DLGPROC>("Inspector_StartRecDlgProc")),
      setVuserType_(library_.procAddress<int (*)(const char *)>("Inspector_SetVuserType")) {}

bool Plugin::ready(std::string &error) const {
    if (!library_) {
        error = "cannot load " + path_ + " (error " + std::to_string(loadError_) + ")";
        return false;
    }
    if (!pageProcedure_ || !setVuserType_) {
        error = path_ + " lacks Inspector_StartRecDlgProc or Inspector_SetVuserType";
        return false;
    }
    return true;
}

}  // namespace host
