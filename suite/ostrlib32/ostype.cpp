#include "suite/ostrlib32/ostype.h"

namespace ostrlib32 {

int osTypeFor(DWORD platformId, DWORD major, DWORD minor) {
    if (platformId != VER_PLATFORM_WIN32_NT) return OS_WIN95_FAMILY;
    if (major <= 4) return OS_NT4_OR_OLDER;
    if (major == 5 && minor == 0) return OS_WIN2000;
    return OS_LATER;
}

}  // namespace ostrlib32
