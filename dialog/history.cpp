/*
 * Reads and rotates the eight-entry history lists of the settings file. fillHistory stops at the
 * first empty entry, so the lists are kept without gaps.
 */
#include "dialog/history.h"

#include "dialog/settings.h"

namespace dialog {

std::string historyKey(const char *base, int n) { return std::string(base) + "_" + std::to_string(n); }

void fillHistory(const char *base, HWND page, int controlId, size_t capacity) {
    for (int n = 1; n <= kHistorySize; ++n) {
        std::string value = readSetting(historyKey(base, n).c_str(), capacity);
        if (value.empty()) break;
        SendDlgItemMessageA(page, controlId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.c_str()));
    }
}

// With the history A, B, C and the value B, _1 becomes B and the carried A moves into _2. The
// carried B then equals the value, so it stops with B, A, C. A value already in _1 writes nothing.
void pushHistory(const std::string &value, const char *base, size_t capacity) {
    std::string carried = value;
    for (int n = 1; n <= kHistorySize; ++n) {
        std::string key = historyKey(base, n);
        std::string stored = readSetting(key.c_str(), capacity);
        if (carried == stored) break;
        writeSetting(key.c_str(), carried);
        carried = stored;
        if (carried == value) break;
    }
}

}  // namespace dialog
