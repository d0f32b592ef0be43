// The application types of the page and what each shows.
#pragma once
#include <windows.h>

#include "core/hostapi.h"

namespace dialog {

struct AppTypeInfo {
    UINT appLabel;             // text of IDC_APP_LABEL
    UINT dirLabel;             // text of IDC_DIR_LABEL; 0: left as it is
    bool browseAppEnabled;     // IDC_BROWSE_APP enabled; only with dirLabel
    const char *selectionKey;  // last application of the type; null: none
    const char *historyKey;    // history of the application field; null: none
};

// The row of a type from 0 to 5; null for any other value.
const AppTypeInfo *appTypeInfo(int type);

// Shows and hides the page's controls for `type`; a value outside 0 to 5
// is shown as type 1.
void applyVisibility(HWND page, int type);

// The selection of IDC_APP_TYPE (CB_ERR, -1, when there is none).
int selectedType(HWND page);

}  // namespace dialog
