// The level of the recording log: 0 None, 1 Brief, 2 Detailed, 3 Debug,
// -1 Custom. The log is on at every level but None. settings/logsetting.h
// reads it from the suite's jprops.ini.
#pragma once

int getLogLevel();
void setLogLevel(int level);
bool isLogOn();
