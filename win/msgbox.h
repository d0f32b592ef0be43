// The one road by which the system shows a message box.
#pragma once
#include <windows.h>

#include <string>

namespace win {

// Shows a message box, or, when the environment variable QW_UNATTENDED names
// a file, appends the box to that file and returns IDOK without showing it.
// One line per box: caption, style as 0x%08X and text, separated by "|";
// in caption and text "\" is written "\\", CR "\r", LF "\n" and "|" "\|".
int messageBox(HWND owner, const char *text, const char *caption, UINT style);

// A box as messageBox records it.
struct RecordedBox {
    std::string caption;
    unsigned style = 0;
    std::string text;
};

// Reads one recorded line (without its line end) back: false when it is not
// three fields.
bool parseRecordedBox(const std::string &line, RecordedBox &box);

}  // namespace win
