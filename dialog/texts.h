// Texts of the plug-in's string table.
#pragma once
#include <windows.h>

#include <string>

namespace dialog {

// The string `id` of the plug-in module's table; empty when it is missing.
std::string loadText(UINT id);

}  // namespace dialog
