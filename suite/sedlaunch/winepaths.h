// Path conversion between Windows and Unix names, as Wine's kernel32 offers
// it (wine_get_unix_file_name, wine_get_dos_file_name).
#pragma once
#include <string>

namespace sedlaunch {

// True when this process runs under Wine (the two functions exist).
bool wineAvailable();
// The Unix name of a Windows path, in UTF-8; empty when it has none.
std::string unixName(const std::wstring &windowsPath);
// The Windows name of a Unix path; empty when it has none.
std::wstring windowsName(const std::string &unixPath);
std::wstring widen(const std::string &utf8);

}  // namespace sedlaunch
