// The running system's type and version.
#include <cstdio>
#include <string>

#include "companion/ostrlib32.h"
#include "suite/ostrlib32/ostype.h"
#include "win/module.h"

namespace {

struct OsVersion {
    DWORD platformId = VER_PLATFORM_WIN32_NT;
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
};

// The real version: RtlGetVersion is not subject to the compatibility shims
// that make GetVersionEx report an older system; GetVersionExA serves where
// ntdll lacks it (the Windows 95 family).
OsVersion currentVersion() {
    OsVersion v;
    using RtlGetVersionFn = LONG(WINAPI *)(OSVERSIONINFOW *);
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    auto rtlGetVersion = win::procAddress<RtlGetVersionFn>(ntdll, "RtlGetVersion");
    OSVERSIONINFOW w = {};
    w.dwOSVersionInfoSize = sizeof w;
    if (rtlGetVersion && rtlGetVersion(&w) == 0) {
        v.platformId = w.dwPlatformId;
        v.major = w.dwMajorVersion;
        v.minor = w.dwMinorVersion;
        v.build = w.dwBuildNumber;
        return v;
    }
    OSVERSIONINFOA a = {};
    a.dwOSVersionInfoSize = sizeof a;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (GetVersionExA(&a)) {
#pragma GCC diagnostic pop
        v.platformId = a.dwPlatformId;
        v.major = a.dwMajorVersion;
        v.minor = a.dwMinorVersion;
        // The Windows 95 family keeps the version in the high word.
        v.build = a.dwPlatformId == VER_PLATFORM_WIN32_NT ? a.dwBuildNumber : LOWORD(a.dwBuildNumber);
    }
    return v;
}

}  // namespace

int os_get_current_os_type(void) {
    OsVersion v = currentVersion();
    return ostrlib32::osTypeFor(v.platformId, v.major, v.minor);
}

const char *os_get_current_os_version(void) {
    static const std::string text = [] {
        OsVersion v = currentVersion();
        char buf[48];
        std::snprintf(buf, sizeof buf, "%lu.%lu.%lu", v.major, v.minor, v.build);
        return std::string(buf);
    }();
    return text.c_str();
}
