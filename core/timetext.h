// The local time as the log and the script header show it: the 24-character
// form "Www Mmm dd hh:mm:ss yyyy" (as in "Tue Mar 06 09:05:07 2012").
#pragma once
#include <ctime>
#include <string>

std::string localTimeText(std::time_t when);
// The wall clock the log and the script header read; tests may set their own
// (null gives back the system clock).
std::time_t wallClockNow();
void setWallClockForTests(std::time_t (*now)());
