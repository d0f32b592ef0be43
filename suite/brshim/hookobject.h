// The browser hook's COM object and its class factory: the object takes the
// browser as its site (IObjectWithSite) and holds it until it is given
// another or released.
#pragma once
#include <windows.h>
#include <ocidl.h>

namespace brshim {

extern const CLSID kClassId;

// A new class factory for kClassId, with one reference.
IClassFactory *newClassFactory();
// Objects and locks alive; the DLL may be unloaded at 0.
LONG liveCount();

}  // namespace brshim
