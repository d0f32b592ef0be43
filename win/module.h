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

// The exported function `name` of `module` as the function type F; null
// when the module is null or has no such export.
template <typename F>
F procAddress(HMODULE module, const char *name) {
    if (!module) return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

}  // namespace win
