#include "host/plugin.h"

namespace host {
namespace {

std::string exeFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

HMODULE loadLibrary(const std::string &path, DWORD &error) {
    HMODULE module = LoadLibraryA(path.c_str());
    error = module ? 0 : GetLastError();
    return module;
}

template <typename F>
F entry(HMODULE module, const char *name) {
    if (!module) return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

}  // namespace

Plugin::Plugin()
    : path_(exeFolder() + "mivjava.dll"),
      library_(loadLibrary(path_, loadError_)),
      pageProcedure_(entry<DLGPROC>(library_.get(), "Inspector_StartRecDlgProc")),
      setVuserType_(entry<int (*)(const char *)>(library_.get(), "Inspector_SetVuserType")) {}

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
