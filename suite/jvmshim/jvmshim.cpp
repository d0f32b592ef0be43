// jvmshim.dll: the hook library that autctl32 loads into the application it
// launches. It reports that it was loaded (QW_SHIM_REPORT). The recorded
// Java VM itself is out of its reach here: under Wine java.exe is a program
// of the host system, which no Windows library can enter; the VM gets the
// recording hooks through its own parameters instead.
#include <windows.h>

#include "suite/jvmshim/shimreport.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) shim::reportLoaded("jvmshim.dll");
    return TRUE;
}
