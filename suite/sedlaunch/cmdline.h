// Command lines as Windows programs (and Wine, for Unix programs) split them.
#pragma once
#include <string>
#include <vector>

namespace sedlaunch {

// One argument quoted so that the usual splitting gives it back unchanged.
std::wstring quoteArgument(const std::wstring &arg);
std::wstring joinArguments(const std::vector<std::wstring> &args);

}  // namespace sedlaunch
