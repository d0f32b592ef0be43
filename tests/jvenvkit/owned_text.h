// Owned results of the companion libraries, taken into std::string.
#pragma once
#include <cstdlib>
#include <string>

// The text (or "<null>") of an owned result, which is released.
inline std::string takeOwned(char *owned) {
    if (!owned) return "<null>";
    std::string out = owned;
    std::free(owned);
    return out;
}
