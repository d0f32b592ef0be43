// The plug-in's entry points that a recording calls, taken from the loaded
// mivjava.dll.
#pragma once
#include <windows.h>

#include <string>

#include "plugin/exports.h"

namespace host {

struct RecordApi {
    int (*initialize)() = nullptr;
    int (*shutdown)() = nullptr;
    int (*setVuserType)(const char *) = nullptr;
    int (*setOption)(int, void *) = nullptr;
    int (*registerProgress)(ProgressCallback, int) = nullptr;
    int (*writeMarker)(char *, int) = nullptr;
    int (*startRecord)() = nullptr;
    int (*stopRecord)() = nullptr;
    int (*codeGen)() = nullptr;
    int (*getFunctionFile)(const char *, char *) = nullptr;
    int (*getExtraFileList)(char *) = nullptr;

    // Takes every entry point of `module`; false naming the first missing.
    bool load(HMODULE module, std::string &missing);
};

}  // namespace host
