// netshim.dll: the hook library that spawnhook loads into the processes that
// the plug-in starts after a Netscape recording. It reports that it was
// loaded (QW_SHIM_REPORT); what a browser's Java would need of it cannot
// happen here, where the recorded VM is a program of the host system.
#include <windows.h>

#include "suite/jvmshim/shimreport.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) shim::reportLoaded("netshim.dll");
    return TRUE;
}
