// The start-recording page built from the template IDD_START_RECORDING.
#pragma once
#include <windows.h>

namespace dialog {

// The page's dialog procedure (Inspector_StartRecDlgProc forwards here).
INT_PTR startRecordingPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace dialog
