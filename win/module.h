// Where a loaded module lies on disk.
#pragma once
#include <windows.h>

#include <string>

namespace win {

// Full path of the file `module` was loaded from (null: the program), of any
// length; "" when it cannot be told.
std::string modulePath(HMODULE module);

// The folder of that file, ending with a backslash; "" when it cannot be told.
std::string moduleFolder(HMODULE module);

}  // namespace win
