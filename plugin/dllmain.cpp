/*
 * Stores this module's handle in the plug-in state when the process loads it.
 */
#include <windows.h>

#include "core/state.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) pluginState().module = GetModuleHandleA("mivjava.dll");
    return TRUE;
}
