// The clocks of the plug-in, each of which tests may set: the think-time
// clock in whole seconds, and the wall clock that the log and the script
// header show.
#pragma once
#include <ctime>
#include <string>

long long clockNowSeconds();
// Null gives back the system clock.
void setClockForTests(long long (*now)());

// The wall clock; tests may set their own (null gives back the system clock).
std::time_t wallClockNow();
void setWallClockForTests(std::time_t (*now)());

// The local time as the log and the script header show it: the 24-character
// form "Www Mmm dd hh:mm:ss yyyy" (as in "Tue Mar 06 09:05:07 2012").
std::string localTimeText(std::time_t when);
