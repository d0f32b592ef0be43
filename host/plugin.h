// mivjava.dll as the host loads it: the library and the entry points the
// commands call.
#pragma once
#include <windows.h>

#include <string>

#include "plugin/exports.h"
#include "win/module.h"

namespace host {

class Plugin {
public:
    // Loads mivjava.dll from the folder of mivhost.exe.
    Plugin();
    Plugin(const Plugin &) = delete;
    Plugin &operator=(const Plugin &) = delete;

    // False, with the reason, when the library or an entry point is missing.
    bool ready(std::string &error) const;

    HMODULE module() const { return library_.get(); }
    DLGPROC pageProcedure() const { return pageProcedure_; }
    int setVuserType(const char *type) const { return setVuserType_(type); }

private:
    std::string path_;
    DWORD loadError_ = 0;
    win::Library library_;
    DLGPROC pageProcedure_ = nullptr;
    int (*setVuserType_)(const char *) = nullptr;
};

}  // namespace host
