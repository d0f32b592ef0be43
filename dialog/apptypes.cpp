/*
 * Describes the six application types of the recording page: kTypes gives, for each type, two
 * string identifiers, a flag and two names, and kVisibility holds one letter column per type.
 * applyVisibility shows or hides each listed control by its letter; selectedType returns the combo
 * box's current index, taken as an AppType.
 */
#include "dialog/apptypes.h"

#include "dialog/resource.h"

namespace dialog {
namespace {

// Indexed by AppType; the Listener row has no second string and no names.
const AppTypeInfo kTypes[kAppTypeCount] = {
    {IDS_APPLET_PATH, IDS_WORKING_DIRECTORY, false, "Java_Select_Applet", "Java_Applet_Item"},
    {IDS_MAIN_CLASS, IDS_WORKING_DIRECTORY, false, "Java_Select_Application", "Java_Application_Item"},
    {IDS_IEXPLORE_PATH, IDS_URL, true, "Java_Select_IExplore", "Java_IExplore_Item"},
    {IDS_NETSCAPE_PATH, IDS_URL, true, "Java_Select_Netscape", "Java_Netscape_Item"},
    {IDS_EXECUTABLE, IDS_WORKING_DIRECTORY, true, "Java_Select_Executable", "Java_Executable_Item"},
    {IDS_EXECUTABLE, 0, false, nullptr, nullptr},
};

// Which controls each type shows: one letter per type 0 to 5, S shown,
// H hidden.
struct Visibility {
    int control;
    const char shown[kAppTypeCount + 1];
};
// IDC_URL "HHSSHH" shows the URL field for types 2 and 3 only.
const Visibility kVisibility[] = {
    {IDC_APP_LABEL, "SSSSSH"},
    {IDC_APPLICATION, "SSSSSH"},
    {IDC_BROWSE_APP, "HHSSSH"},
    {IDC_DIR_LABEL, "SSSSSH"},
    {IDC_WORKING_DIR, "SSHHSH"},
    {IDC_BROWSE_DIR, "SSHHHH"},
    {IDC_URL, "HHSSHH"},
    {IDC_PARAMS_LABEL, "HSHHHH"},
    {IDC_PARAMS, "HSHHHH"},
};

}  // namespace

const AppTypeInfo *appTypeInfo(int type) {
    return type >= 0 && type < kAppTypeCount ? &kTypes[type] : nullptr;
}

void applyVisibility(HWND page, int type) {
    // An out-of-range type, such as CB_ERR (-1), is shown as a Java application.
    if (type < 0 || type >= kAppTypeCount) type = AppJavaApplication;
    for (const Visibility &row : kVisibility) {
        HWND control = GetDlgItem(page, row.control);
        bool shown = row.shown[type] == 'S';
        ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
        if (shown && row.control == IDC_APPLICATION) EnableWindow(control, TRUE);
    }
}

int selectedType(HWND page) {
    return static_cast<int>(SendDlgItemMessageA(page, IDC_APP_TYPE, CB_GETCURSEL, 0, 0));
}

}  // namespace dialog
