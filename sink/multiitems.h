// The items of a MULTI message, cut apart without touching any file: the
// handler writes them, the native fuzzer feeds them hostile text.
#pragma once
#include <string>

// "SECTION:text", cut at its first colon. False (the item is ignored) when
// there is no colon.
struct MultiItem {
    std::string section;
    const char *text = nullptr;  // points into the item
};
bool splitMultiItem(const char *item, MultiItem *out);

// A CALLBACK text "key:QWcb67@712:body": the key, and where the body begins
// (inside `text`). False when the separator is missing.
bool splitCallbackText(const char *text, std::string *key, const char **body);
