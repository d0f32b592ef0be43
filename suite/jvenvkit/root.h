// Where the suite lies.
#pragma once
#include <string>

namespace jvenvkit {

// The suite's root folder, always ending in a backslash: the value of
// QW_ROOT when it is set and not empty, else the folder above the one that
// holds jvenvkit.dll. Empty when neither gives a folder.
std::string qwRoot();

}  // namespace jvenvkit
