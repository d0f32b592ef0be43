// The registry entries of the browser hook's COM class.
#pragma once
#include <windows.h>

namespace brshim {

// HKCR\CLSID\{clsid} (description), its InprocServer32 (the DLL's path,
// ThreadingModel Apartment), and the Browser Helper Object key of the local
// machine. False when a key or value cannot be written.
bool writeRegistration(const char *dllPath);
// Removes those keys; true when none is left.
bool removeRegistration();

}  // namespace brshim
