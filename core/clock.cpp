/*
 * Each clock calls its test override when one is set, else std::time; the overrides are plain
 * function pointers, so setting one affects every later read.
 */
#include "core/clock.h"

namespace {
long long (*g_now)() = nullptr;
std::time_t (*g_wallNow)() = nullptr;
}  // namespace

long long clockNowSeconds() { return g_now ? g_now() : static_cast<long long>(std::time(nullptr)); }

void setClockForTests(long long (*now)()) { g_now = now; }

std::time_t wallClockNow() { return g_wallNow ? g_wallNow() : std::time(nullptr); }

void setWallClockForTests(std::time_t (*now)()) { g_wallNow = now; }

std::string localTimeText(std::time_t when) {
    const std::tm *t = std::localtime(&when);
    // A time that localtime cannot convert gives the empty text.
    if (!t) return std::string();
    char text[64];
    size_t n = std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", t);
    return std::string(text, n);
}
