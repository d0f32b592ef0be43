// The level of the recording log: 0 None, 1 Brief, 2 Detailed, 3 Debug,
// -1 Custom. The log is on at every level but None.
#pragma once

int getLogLevel();
void setLogLevel(int level);
bool isLogOn();
