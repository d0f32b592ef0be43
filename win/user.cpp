/*
 * Asks the system for the logon name, growing the buffer to the size it reports.
 */
#include "win/user.h"

#include <windows.h>

namespace win {

std::string userName() {
    std::string name(256, '\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(name.size());
        if (GetUserNameA(&name[0], &size)) {
            name.resize(size > 0 ? size - 1 : 0);  // size counts the terminator
            return name;
        }
        // Any other error, or a reported size no larger than the buffer, would loop without
        // progress.
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= name.size()) return {};
        name.assign(size, '\0');
    }
    return {};
}

}  // namespace win
