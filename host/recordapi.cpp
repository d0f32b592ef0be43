/*
 * Fills RecordApi's function pointers by name from the loaded mivjava.dll. load tries every entry
 * point even after one is missing, so each slot ends up set or null. Only the first missing name
 * is reported.
 */
#include "host/recordapi.h"

namespace host {
namespace {

template <typename F>
bool take(HMODULE module, const char *name, F &slot, std::string &missing) {
    // GetProcAddress returns FARPROC, so the address passes through void* on its way to the slot's
    // own function type.
    slot = reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    // Once `missing` holds a name it is no longer empty, so later misses leave the first name in
    // place.
    if (!slot && missing.empty()) missing = name;
    return slot != nullptr;
}

}  // namespace

bool RecordApi::load(HMODULE module, std::string &missing) {
    missing.clear();
    // A null module is reported as the library itself missing, and no slot is touched.
    if (!module) {
        missing = "mivjava.dll";
        return false;
    }
    take(module, "Inspector_Initialize", initialize, missing);
    take(module, "Inspector_Shutdown", shutdown, missing);
    take(module, "Inspector_SetVuserType", setVuserType, missing);
    take(module, "Inspector_SetOption", setOption, missing);
    take(module, "Inspector_RegisterProgressNotification", registerProgress, missing);
    take(module, "Inspector_WriteMarker", writeMarker, missing);
    take(module, "Inspector_StartRecord", startRecord, missing);
    take(module, "Inspector_StopRecord", stopRecord, missing);
    take(module, "Inspector_CodeGen", codeGen, missing);
    take(module, "Inspector_GetFunctionFile", getFunctionFile, missing);
    take(module, "Inspector_GetExtraFileList", getExtraFileList, missing);
    return missing.empty();
}

}  // namespace host
