/*
 * Registers brshim as a COM server by loading it and calling DllRegisterServer. Each failure step
 * shows its own message box and returns 0.
 */
#include "launch/browserhook.h"

#include <windows.h>

#include "companion/brshim.h"
#include "win/module.h"
#include "win/msgbox.h"

int registerBrowserHook() {
    // Loaded by name and kept.
    win::Library library = win::Library::resident("brshim");
    if (!library) {
        win::messageBox(nullptr, "Error Loading brshim.dll.", "Error", MB_OK);
        return 0;
    }
    auto registerServer = library.procAddress<BrshimRegisterFn>("DllRegisterServer");
    if (!registerServer) {
        win::messageBox(nullptr, "ERROR: Cannot call the function DllRegisterServer from brshim.dll.", "Error",
                        MB_OK);
        return 0;
    }
    HRESULT result = registerServer();
    // HRESULT failures are negative. S_OK and other success codes are passed through as the return
    // value.
    if (result < 0) {
        win::messageBox(nullptr, "Error calling the function DllRegisterServer in brshim.dll.", "Error", MB_OK);
        return 0;
    }
    return static_cast<int>(result);
}
