#include "core/clock.h"

#include <ctime>

namespace {
long long (*g_now)() = nullptr;
}

long long clockNowSeconds() { return g_now ? g_now() : static_cast<long long>(std::time(nullptr)); }

void setClockForTests(long long (*now)()) { g_now = now; }
