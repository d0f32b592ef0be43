// The page's values in the settings file: loaded at page start, saved at OK.
#pragma once
#include <windows.h>

namespace dialog {

// Selects the saved type and fills the fields, the histories of the
// working-directory and URL fields and the vendor-classes values.
void loadPageSettings(HWND page);

// Writes the page's values and pushes them onto their histories, after the
// record has been handed to the host.
void savePageSettings();

}  // namespace dialog
