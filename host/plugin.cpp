#include "host/plugin.h"

#include "win/module.h"

namespace host {
namespace {

HMODULE loadLibrary(const std::string &path, DWORD &error) {
    HMODULE module = LoadLibraryA(path.c_str());
    error = module ? 0 : GetLastError();
    return module;
}

}  // namespace

Plugin::Plugin()
    : path_(win::moduleFolder(nullptr) + "mivjava.dll"),
      library_(loadLibrary(path_, loadError_)),
      pageProcedure_(win::procAddress<DLGPROC>(library_.get(), "Inspector_StartRecDlgProc")),
      setVuserType_(win::procAddress<int (*)(const char *)>(library_.get(), "Inspector_SetVuserType")) {}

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
