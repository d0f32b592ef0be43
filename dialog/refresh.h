// The application field (and its label, button and the parameters) for the
// type selected in IDC_APP_TYPE, reloaded from the settings file.
#pragma once
#include <windows.h>

namespace dialog {

// Before the page's start is complete the lists and the application text are
// kept; afterwards they are emptied first, so that the saved value of the
// type replaces what was typed. A selection outside 0 to 5 changes no label
// and fills nothing.
void refreshApplicationField(HWND page);

}  // namespace dialog
