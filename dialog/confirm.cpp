/*
 * Handles OK on the page. It reads the type and the fields into the page state and refuses an
 * empty application, except for the listener type. It warns about several words in a Java
 * application field, or when checkAppletParams returns the value named kAppletParamsWithoutPrefix.
 * It then builds the record, hands it to the host's slot and saves the page's values before ending
 * the dialog.
 */
#include "dialog/confirm.h"

#include "companion/jvenvkit.h"
#include "core/state.h"
#include "dialog/apptypes.h"
#include "dialog/pagesettings.h"
#include "dialog/pagestate.h"
#include "dialog/record.h"
#include "dialog/resource.h"
#include "dialog/settings.h"
#include "dialog/texts.h"
#include "win/msgbox.h"

namespace dialog {
namespace {

constexpr size_t kVmParamsCapacity = 16384;
constexpr int kAppletParamsWithoutPrefix = -7;

// The caller's flag is optional, so it is written only through a non-null pointer.
void setFlag(int32_t *accepted, int32_t value) {
    if (accepted) *accepted = value;
}

void warn(UINT text) {
    win::messageBox(nullptr, loadText(text).c_str(), loadText(IDS_WARNING).c_str(),
                    MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

}  // namespace

// For "  java  Main" the first word starts at 2, the gap is at 6 and a non-space follows at 8, so
// true. For "Main  " only spaces follow the gap at 4, so false. Tabs do not separate words.
bool hasSeveralWords(const std::string &text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    size_t gap = text.find(' ', first);
    return gap != std::string::npos && text.find_first_not_of(' ', gap) != std::string::npos;
}

INT_PTR confirmPage(HWND page, int32_t *accepted) {
    PageState &st = pageState();
    setFlag(accepted, 1);
    st.application.clear();

    st.autType = selectedType(page);
    st.vendorClasses = 0;
    // The selected type's group value is reset to 0 as well, so the record and the saved settings
    // carry 0 for that group. A missing selection (-1) resets the shared group of types 2 to 5.
    groupVendorClasses(st.autType) = 0;

    st.workingDir = controlText(st.workingDirCtl, kWorkingDirCapacity);
    st.application = controlText(st.applicationCtl, kApplicationCapacity);
    st.url = controlText(st.urlCtl, kUrlCapacity);

    // Only the listener type may go without an application; for any other the page stays open.
    if (st.application.empty() && st.autType != AppListener) {
        setFlag(accepted, 0);
        win::messageBox(GetActiveWindow(), loadText(IDS_NO_APPLICATION).c_str(),
                        loadText(IDS_MIVETT_WARNING).c_str(), MB_OK | MB_ICONWARNING);
        return -1;
    }

    StartRecCopy values;
    values.vendorClasses = st.vendorClasses;
    values.autType = st.autType;
    int kind = pluginState().vuserKind;
    // Only the Java kind carries the page's vendorType; any kind other than RMI and Jacada is
    // recorded as Java.
    if (kind == VuserRmi || kind == VuserJacada) {
        values.vuserKind = kind;
    } else {
        values.vuserKind = VuserJava;
        values.vendorType = st.vendorType;
    }

    if (st.autType == AppJavaApplication && hasSeveralWords(st.application)) warn(IDS_PARAMS_IN_FIELD);

    values.application = st.application;
    // Browser types carry the URL and no working directory; all other types carry the reverse.
    if (st.autType == AppIExplore || st.autType == AppNetscape) {
        values.url = st.url;
    } else {
        values.workingDir = st.workingDir;
    }
    if (st.autType == AppJavaApplication) {
        st.parameters = controlText(st.paramsCtl, kParametersCapacity);
        values.parameters = st.parameters;
    }
    if (st.autType == AppJavaApplet &&
        checkAppletParams(readSetting("Java_VM_Params", kVmParamsCapacity).c_str()) == kAppletParamsWithoutPrefix) {
        warn(IDS_APPLET_PARAMS_PREFIX);
    }

    StartRecInfo *record = createRecord(values);
    if (!record) {
        // Without memory for the record there is nothing to hand over: the
        // OK is refused rather than reported as done.
        setFlag(accepted, 0);
        return -1;
    }
    if (st.resultSlot) {
        *st.resultSlot = record;
    } else {
        GlobalFree(record);  // no slot: no host to own it
    }
    // Saving comes only after the record is handed over, so a refused OK leaves the settings file
    // untouched.
    savePageSettings();
    EndDialog(page, 1);
    return 0;
}

}  // namespace dialog
