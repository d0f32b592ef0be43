/*
 * Keeps the single page state in a function-local static that lasts until the module unloads. It
 * also maps a type to the storage of its vendor-classes group and reads control texts with a
 * bounded buffer.
 */
#include "dialog/pagestate.h"

#include <vector>

#include "core/hostapi.h"
#include "core/state.h"

namespace dialog {

PageState &pageState() {
    static PageState state;
    return state;
}

int &groupVendorClasses(int type) {
    PageState &st = pageState();
    if (type == AppJavaApplet) return st.appletVendorClasses;
    if (type == AppJavaApplication) return st.appVendorClasses;
    // Types 2 to 5, -1 and any other value all share the plug-in state's value.
    return pluginState().otherGroupVendorClasses;
}

std::string controlText(HWND control, size_t capacity) {
    if (capacity == 0) return {};
    std::vector<char> buffer(capacity, '\0');
    GetWindowTextA(control, buffer.data(), static_cast<int>(capacity));
    // Forces a terminator in the last byte, so the result has at most capacity - 1 characters.
    buffer[capacity - 1] = '\0';
    return buffer.data();
}

}  // namespace dialog
