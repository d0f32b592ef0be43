// Registry access behind the exported registry functions: whole values and
// subkey lists, whatever their length.
#pragma once
#include <windows.h>

#include <string>

#include "win/registry.h"

namespace jvenvkit {

using win::RegKey;

// The string value `name` (null or "": the key's default value) of `path`
// under `root`, whole; false when the key or value is missing or the value
// is not a string (REG_SZ or REG_EXPAND_SZ, returned unexpanded).
bool regString(HKEY root, const char *path, const char *name, std::string &value);

// The names of the subkeys of `path`, joined with ";" in the order the
// registry lists them (empty when there are none); false when the key
// cannot be opened or listed.
bool regSubkeys(HKEY root, const char *path, std::string &names);

}  // namespace jvenvkit
