// Text helpers.
#include <cstring>

#include "companion/jvenvkit.h"

// Lowercases in place by the system's rules and returns the same pointer.
char *string_tolower(char *text) {
    if (text) CharLowerBuffA(text, static_cast<DWORD>(std::strlen(text)));
    return text;
}
