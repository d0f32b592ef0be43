// The level of the recording log, as the suite's jprops.ini sets it.
#pragma once

// Called first by the start of a recording: takes the level from the key
// "RecorderLogLevel" of the section "Debug" of the suite's jprops.ini
// (default "Brief"; a text that names no level keeps the level as it is) and
// deletes the hooks' old "hook.log" from the output directory.
void readLogLevel();
