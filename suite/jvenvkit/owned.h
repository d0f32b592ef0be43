// Texts handed to callers that release them with free().
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>

namespace jvenvkit {

// A malloc'ed copy of the text; null when memory runs out.
inline char *ownedCopy(const std::string &text) {
    char *out = static_cast<char *>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

}  // namespace jvenvkit
