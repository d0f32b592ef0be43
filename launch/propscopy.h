// The suite's property file jprops.ini, copied into the script.
#pragma once

// Copies <root>\dat\jprops.ini into the output directory, replacing an
// older copy. Failures go to the log; the recording goes on.
void copyPropsFile();
