/*
 * Formats local times and reads the wall clock, through a test override when one is set.
 */
#include "core/timetext.h"

namespace {
std::time_t (*g_now)() = nullptr;
}

std::string localTimeText(std::time_t when) {
    const std::tm *t = std::localtime(&when);
    // A time that localtime cannot convert gives the empty text.
    if (!t) return std::string();
    char text[64];
    size_t n = std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", t);
    return std::string(text, n);
}

std::time_t wallClockNow() { return g_now ? g_now() : std::time(nullptr); }

void setWallClockForTests(std::time_t (*now)()) { g_now = now; }
