// The clock of think time, in whole seconds. Tests may set their own.
#pragma once

long long clockNowSeconds();
// Null gives back the system clock.
void setClockForTests(long long (*now)());
