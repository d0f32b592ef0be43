/*
 * Moves the page's values between the settings file and the page. loadPageSettings selects the
 * saved type, fills the fields and histories, and loads the three vendor-classes group values.
 * savePageSettings writes them back and pushes non-empty texts onto their histories. Which
 * application key is used comes from the type's row in apptypes; a type without a row or without a
 * selection key skips it.
 */
#include "dialog/pagesettings.h"

#include "core/state.h"
#include "dialog/apptypes.h"
#include "dialog/history.h"
#include "dialog/pagestate.h"
#include "dialog/resource.h"
#include "dialog/settings.h"

namespace dialog {
namespace {

const char kParametersKey[] = "Java_Application_Parameters";
const char kParametersHistory[] = "Java_Application_Parameters_Item";
const char kWorkingDirKey[] = "Java_WorkingDir";
const char kWorkingDirHistory[] = "Java_WorkingDir_Item";
const char kUrlKey[] = "Java_HtmlPage";
const char kUrlHistory[] = "Java_HtmlPage_Item";
const char kAppletVendorClasses[] = "Java_AppletVendorClasses";
const char kAppVendorClasses[] = "Java_AppVendorClasses";
const char kExeVendorClasses[] = "Java_ExeVendorClasses";
// Numbers are read with four bytes, so at most three characters: "123" fits, and a longer saved
// value is cut to its first three.
constexpr size_t kNumberCapacity = 4;

// A saved integer that is not empty replaces `value`.
void loadNumber(const char *key, int &value) {
    std::string text = readSetting(key, kNumberCapacity);
    // A missing key or file gives an empty text and leaves the default in place.
    if (!text.empty()) value = settingNumber(text);
}

}  // namespace

void loadPageSettings(HWND page) {
    PageState &st = pageState();
    std::string type = readSetting("Java_AutType", kNumberCapacity);
    if (!type.empty()) {
        // A text without leading digits reads as 0 and selects type 0.
        st.autType = settingNumber(type);
        // A value that is no type selects nothing. An index past the end
        // clears the selection on Windows but not everywhere; -1 always does.
        bool listed = st.autType >= 0 && st.autType < kAppTypeCount;
        SendDlgItemMessageA(page, IDC_APP_TYPE, CB_SETCURSEL, listed ? static_cast<WPARAM>(st.autType) : WPARAM(-1),
                            0);
    }

    st.application.clear();
    st.parameters.clear();
    // When no type is saved, st.autType keeps the value left from the previous page.
    const AppTypeInfo *info = appTypeInfo(st.autType);
    if (info && info->selectionKey) st.application = readSetting(info->selectionKey, kApplicationCapacity);
    if (st.autType == AppJavaApplication) {
        st.parameters = readSetting(kParametersKey, kParametersCapacity);
        if (!st.parameters.empty()) SetWindowTextA(st.paramsCtl, st.parameters.c_str());
    } else if (st.autType >= AppIExplore && st.autType <= AppExecutable) {
        applyVisibility(page, selectedType(page));
    }
    if (!st.application.empty()) SetWindowTextA(st.applicationCtl, st.application.c_str());

    std::string dir = readSetting(kWorkingDirKey, kWorkingDirCapacity);
    if (!dir.empty()) SetWindowTextA(st.workingDirCtl, dir.c_str());
    // The saved value sits in the field's text; the history only adds drop-down entries.
    fillHistory(kWorkingDirHistory, page, IDC_WORKING_DIR, kWorkingDirCapacity);

    std::string url = readSetting(kUrlKey, kUrlCapacity);
    if (!url.empty()) SetWindowTextA(st.urlCtl, url.c_str());
    fillHistory(kUrlHistory, page, IDC_URL, kUrlCapacity);

    loadNumber(kAppletVendorClasses, st.appletVendorClasses);
    loadNumber(kAppVendorClasses, st.appVendorClasses);
    // The shared group of types 2 to 5 is loaded through groupVendorClasses, which refers into the
    // plug-in state.
    loadNumber(kExeVendorClasses, groupVendorClasses(AppIExplore));
    // vendorClasses mirrors the loaded type's group; for -1 or any type above 1, that is the
    // shared group.
    st.vendorClasses = groupVendorClasses(st.autType);
}

// Runs only after an accepted OK and relies on confirmPage having read the fields into the state.
void savePageSettings() {
    PageState &st = pageState();
    // vendorType is stored only for the Java kind, the only kind for which confirmPage passes it
    // on.
    if (pluginState().vuserKind == VuserJava) writeSetting("Java_VendorType", st.vendorType);
    writeSetting(kAppletVendorClasses, st.appletVendorClasses);
    writeSetting(kAppVendorClasses, st.appVendorClasses);
    writeSetting(kExeVendorClasses, groupVendorClasses(AppIExplore));
    writeSetting("Java_AutType", st.autType);

    const AppTypeInfo *info = appTypeInfo(st.autType);
    // Types without a selection key save no application and no parameters.
    if (info && info->selectionKey) {
        writeSetting(info->selectionKey, st.application);
        if (st.autType == AppJavaApplication) {
            writeSetting(kParametersKey, st.parameters);
            if (!st.parameters.empty()) pushHistory(st.parameters, kParametersHistory, kParametersCapacity);
        }
        // Empty texts are written to clear their key but never pushed, so no history gets an empty
        // entry that would end fillHistory early.
        if (!st.application.empty()) pushHistory(st.application, info->historyKey, kApplicationCapacity);
    }

    writeSetting(kWorkingDirKey, st.workingDir);
    if (!st.workingDir.empty()) pushHistory(st.workingDir, kWorkingDirHistory, kWorkingDirCapacity);
    writeSetting(kUrlKey, st.url);
    if (!st.url.empty()) pushHistory(st.url, kUrlHistory, kUrlCapacity);
}

}  // namespace dialog
