// OK of the page: checks the input, hands the record to the host and saves
// the page's values.
#pragma once
#include <windows.h>
#include <stdint.h>

#include <string>

namespace dialog {

// `accepted` (may be null) receives 1 when the page accepts, 0 when it
// refuses. Returns 0 after acceptance (the page has ended with result 1),
// -1 after refusal (the page stays open, nothing is saved).
INT_PTR confirmPage(HWND page, int32_t *accepted);

// Whether a text holds at least two words separated by spaces.
bool hasSeveralWords(const std::string &text);

}  // namespace dialog
