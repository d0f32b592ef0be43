// The host settings file as the start of a recording finds it.
#pragma once

// When the path-resolution library gives no path for mivett.ini because
// the path would be past its 259 characters (the private-profile functions
// take no more), names the file in the log: its settings are not read and
// their defaults hold.
void reportUnreachableHostSettings();
