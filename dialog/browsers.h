// The installed browsers, recorded in the settings file at each page start.
#pragma once
#include <string>
#include <vector>

namespace dialog {

// Asks brolist for the browser paths and records them (below).
void detectBrowsers();

// For each path, lower-cased: one holding "netscape.exe" becomes
// "Java_Select_Netscape" when that key was empty before this pass and has
// not been set in it, else it is pushed onto "Java_Netscape_Item"; then the
// same for "iexplore.exe" with "Java_Select_IExplore" and
// "Java_IExplore_Item".
void recordBrowsers(const std::vector<std::string> &paths);

}  // namespace dialog
