// What the hook libraries that the suite loads into launched processes
// (jvmshim, netshim) tell about themselves: when the environment variable
// QW_SHIM_REPORT names a file, each appends the line
// "<library> loaded into <program> (process <id>)" to it when it is loaded.
#pragma once
#include <windows.h>

namespace shim {

void reportLoaded(const char *library);

}  // namespace shim
