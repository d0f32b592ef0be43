/*
 * Checks three things: the bounded copy of os_strncpyz, the table that maps a platform and version
 * to a type code, and that the running system's code and version text agree with what
 * RtlGetVersion reports.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "companion/ostrlib32.h"
#include "suite/ostrlib32/ostype.h"
#include "win/module.h"

TEST(StrNCpyZ, CopiesBoundedAndTerminates) {
    const std::string s127(127, 'a'), s200(200, 'b');
    // At most size-1 characters are copied and a terminator follows. 200 'b's at size 128 give 127
    // of them, size 1 gives "", and a null source gives "".
    struct Case { const char *src; int size; std::string expected; } cases[] = {
        {"short", 128, "short"},
        {s127.c_str(), 128, s127},
        {s200.c_str(), 128, s200.substr(0, 127)},
        {"abc", 1, ""},
        {"abc", 3, "ab"},
        {nullptr, 128, ""},
    };
    for (const auto &c : cases) {
        char dst[256];
        std::memset(dst, '#', sizeof dst);
        EXPECT_EQ(dst, os_strncpyz(dst, c.src, c.size));
        EXPECT_EQ(c.expected, std::string(dst)) << c.size;
        // The '#' fill shows whether dst[size] was touched.
        EXPECT_EQ('#', dst[c.size]) << "written beyond size " << c.size;
    }
}

TEST(StrNCpyZ, NoRoomWritesNothing) {
    // A size of zero or below leaves the destination untouched, but the call still returns it.
    for (int size : {0, -5}) {
        char dst[4] = "xyz";
        EXPECT_EQ(dst, os_strncpyz(dst, "abc", size));
        EXPECT_STREQ("xyz", dst);
    }
}

TEST(OsType, CodesForVersions) {
    using namespace ostrlib32;
    // The 9x platform maps to 2, NT before 5.0 to 3, NT 5.0 to 17, and NT 5.1 and later to 18.
    struct Case { DWORD platform, major, minor; int code; } cases[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 2},   // 95
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 2},  // ME
        {VER_PLATFORM_WIN32_NT, 3, 51, 3},
        {VER_PLATFORM_WIN32_NT, 4, 0, 3},
        {VER_PLATFORM_WIN32_NT, 5, 0, 17},
        {VER_PLATFORM_WIN32_NT, 5, 1, 18},       // XP
        {VER_PLATFORM_WIN32_NT, 6, 1, 18},
        {VER_PLATFORM_WIN32_NT, 10, 0, 18},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.code, osTypeFor(c.platform, c.major, c.minor)) << c.major << "." << c.minor;
    }
}

TEST(OsType, RunningSystemMatchesItsVersion) {
    using RtlGetVersionFn = LONG(WINAPI *)(OSVERSIONINFOW *);
    // RtlGetVersion is taken from ntdll because application compatibility manifests do not alter
    // its figures.
    auto rtl = win::procAddress<RtlGetVersionFn>(GetModuleHandleA("ntdll.dll"), "RtlGetVersion");
    ASSERT_NE(nullptr, rtl);
    OSVERSIONINFOW v = {};
    v.dwOSVersionInfoSize = sizeof v;
    ASSERT_EQ(0, rtl(&v));
    int type = os_get_current_os_type();
    EXPECT_TRUE(type == 2 || type == 3 || type == 17 || type == 18) << type;
    EXPECT_EQ(ostrlib32::osTypeFor(v.dwPlatformId, v.dwMajorVersion, v.dwMinorVersion), type);
    char expected[48];
    std::snprintf(expected, sizeof expected, "%lu.%lu.%lu", v.dwMajorVersion, v.dwMinorVersion, v.dwBuildNumber);
    EXPECT_STREQ(expected, os_get_current_os_version());
    // This compares pointers: repeated calls return the same buffer.
    EXPECT_EQ(os_get_current_os_version(), os_get_current_os_version());
}
