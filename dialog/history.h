// History lists of the settings file: up to eight values under the keys
// base + "_1" (the most recent) to base + "_8".
#pragma once
#include <windows.h>

#include <string>

namespace dialog {

constexpr int kHistorySize = 8;

// base + "_" + n.
std::string historyKey(const char *base, int n);

// Appends the values of the list, from the most recent down to the first
// empty one, to the drop-down list of the combo box `controlId` of `page`.
void fillHistory(const char *base, HWND page, int controlId, size_t capacity);

// Makes `value` the most recent entry: the entries above its former place
// (or all, when it was not there) move down by one, the eighth falls off.
void pushHistory(const std::string &value, const char *base, size_t capacity);

}  // namespace dialog
