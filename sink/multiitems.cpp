/*
 * Cuts MULTI items at their first colon and CALLBACK texts at a fixed separator. Only the section
 * name and the key are copied; the text and the body stay pointers into the caller's string.
 */
#include "sink/multiitems.h"

#include <cstring>

namespace {

constexpr char kCallbackSeparator[] = ":QWcb67@712:";

}  // namespace

bool splitMultiItem(const char *item, MultiItem *out) {
    if (!item) return false;
    const char *colon = std::strchr(item, ':');
    if (!colon) return false;
    out->section.assign(item, colon - item);
    out->text = colon + 1;
    return true;
}

bool splitCallbackText(const char *text, std::string *key, const char **body) {
    const char *sep = std::strstr(text, kCallbackSeparator);
    if (!sep) return false;
    key->assign(text, sep - text);
    *body = sep + sizeof kCallbackSeparator - 1;
    return true;
}
