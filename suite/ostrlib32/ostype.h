// The suite's operating-system codes.
#pragma once
#include <windows.h>

namespace ostrlib32 {

enum OsType {
    OS_WIN95_FAMILY = 2,   // Windows 95, 98, ME (and anything not NT)
    OS_NT4_OR_OLDER = 3,
    OS_WIN2000 = 17,
    OS_LATER = 18,
};

// Code for a platform id (VER_PLATFORM_*) and a version number.
int osTypeFor(DWORD platformId, DWORD major, DWORD minor);

}  // namespace ostrlib32
