/*
 * One shared set of file calls, and a whole-file read that goes through its read call so tests can
 * make it fail.
 */
#include "javaplugin/filecalls.h"

PropertyFileCalls &propertyFileCalls() {
    static PropertyFileCalls calls;
    return calls;
}

bool readWholeFile(HANDLE file, std::string &bytes) {
    bytes.clear();
    LARGE_INTEGER size;
    // The size only presizes the buffer; a failed query, or a size of 1 GiB or more, skips that
    // step.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
        bytes.reserve(static_cast<size_t>(size.QuadPart));
    }
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!propertyFileCalls().readFile(file, chunk, sizeof chunk, &got, nullptr)) return false;
        if (got == 0) return true;
        bytes.append(chunk, got);
    }
}
