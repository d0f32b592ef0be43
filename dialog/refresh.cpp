/*
 * Reloads, for the type selected in the type box, the application label, the directory label, the
 * browse button's state and the application field with its saved value and history. For Java
 * applications it also reloads the parameters field and its history. Everything comes from the
 * type's apptypes row and the settings file.
 */
#include "dialog/refresh.h"

#include "dialog/apptypes.h"
#include "dialog/history.h"
#include "dialog/pagestate.h"
#include "dialog/resource.h"
#include "dialog/settings.h"
#include "dialog/texts.h"

namespace dialog {

void refreshApplicationField(HWND page) {
    PageState &st = pageState();
    int type = selectedType(page);
    const AppTypeInfo *info = appTypeInfo(type);

    // Before start is complete the list is empty anyway, and the text loaded by loadPageSettings
    // must survive.
    if (st.initialised) SendMessageA(st.applicationCtl, CB_RESETCONTENT, 0, 0);
    if (info) {
        SetWindowTextA(st.appLabelCtl, loadText(info->appLabel).c_str());
        // A row without a directory label leaves both that label and the button's state as they
        // were.
        if (info->dirLabel) {
            SetWindowTextA(st.dirLabelCtl, loadText(info->dirLabel).c_str());
            EnableWindow(st.browseAppCtl, info->browseAppEnabled);
        }
    }
    if (st.initialised) SetWindowTextA(st.applicationCtl, "");

    // The parameters list is reloaded only for Java applications; for other types it keeps what it
    // held.
    if (type == AppJavaApplication) {
        if (st.initialised) SendMessageA(st.paramsCtl, CB_RESETCONTENT, 0, 0);
        fillHistory("Java_Application_Parameters_Item", page, IDC_PARAMS, kParametersCapacity);
    }

    st.application.clear();
    st.parameters.clear();
    // With no row or no selection key the application stays empty, and the field keeps whatever
    // text it held.
    if (info && info->selectionKey) st.application = readSetting(info->selectionKey, kApplicationCapacity);
    if (type == AppJavaApplication) {
        st.parameters = readSetting("Java_Application_Parameters", kParametersCapacity);
        if (!st.parameters.empty()) SetWindowTextA(st.paramsCtl, st.parameters.c_str());
    }
    if (!st.application.empty()) SetWindowTextA(st.applicationCtl, st.application.c_str());
    if (info && info->historyKey) fillHistory(info->historyKey, page, IDC_APPLICATION, kApplicationCapacity);
}

}  // namespace dialog
