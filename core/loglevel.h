// The level of the recording log: 0 None, 1 Brief, 2 Detailed, 3 Debug,
// -1 Custom. The log is on at every level but None.
#pragma once

int getLogLevel();
void setLogLevel(int level);
bool isLogOn();

// Called first by the start of a recording: takes the level from the key
// "RecorderLogLevel" of the section "Debug" of the suite's jprops.ini
// (default "Brief"; a text that names no level keeps the level as it is) and
// deletes the hooks' old "hook.log" from the output directory.
void readLogLevel();
