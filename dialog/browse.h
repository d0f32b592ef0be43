// The Browse buttons: the system's open-file and folder dialogs.
#pragma once
#include <windows.h>

namespace dialog {

// Open-file dialog "Select Application"; a picked file's full path becomes
// the text of IDC_APPLICATION, a cancel changes nothing.
void browseApplication(HWND page);

// Folder browser "Select Working Directory" rooted at the desktop; a picked
// folder with a file-system path becomes the text of IDC_WORKING_DIR.
void browseWorkingDir(HWND page);

}  // namespace dialog
