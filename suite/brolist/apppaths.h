// Program paths registered under the "App Paths" keys of the registry.
#pragma once
#include <string>
#include <vector>

namespace brolist {

// The default values of "Software\Microsoft\Windows\CurrentVersion\App
// Paths\<program>" in the current user's hive, then the local machine's
// (its own view, then the 64-bit view), with environment references
// expanded and surrounding quotes removed. Missing keys give nothing.
std::vector<std::string> registeredPaths(const char *program);

}  // namespace brolist
