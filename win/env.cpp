/*
 * Reads environment variables of any length and writes them through the C run-time.
 */
#include "win/env.h"

#include <windows.h>

#include <cstdlib>

namespace win {

std::string environmentVariable(const char *name, bool *found) {
    DWORD need = GetEnvironmentVariableA(name, nullptr, 0);
    if (found) *found = need != 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    std::string value;
    while (need > 0) {
        value.assign(need, '\0');
        DWORD got = GetEnvironmentVariableA(name, &value[0], need);
        // A result below need means the value fit, with got counting no terminator: "abc" gives
        // need 4 and got 3.
        if (got < need) {
            value.resize(got);
            break;
        }
        need = got;  // it grew in between: read again with the new size
    }
    return value;
}

void putEnvironment(const std::string &assignment) { _putenv(assignment.c_str()); }

}  // namespace win
