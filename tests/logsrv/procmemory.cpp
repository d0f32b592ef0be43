/*
 * Sums the sizes of committed private regions by walking the address space with VirtualQuery from
 * address zero until a query fails.
 */
#include "tests/logsrv/procmemory.h"

#include <windows.h>

namespace logsrvtest {

size_t committedPrivateBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION info;
    const char *at = nullptr;
    while (VirtualQuery(at, &info, sizeof info) == sizeof info) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        const char *next = static_cast<const char *>(info.BaseAddress) + info.RegionSize;
        // Base plus size wraps past zero at the top.
        if (next <= at) break;  // the top of the address space
        at = next;
    }
    return total;
}

}  // namespace logsrvtest
