// The page's module-level state: it outlives one page and is the starting
// point of the next (one page at a time, on the host's UI thread).
#pragma once
#include <windows.h>

#include <string>

namespace dialog {

// Capacities, in bytes with the terminator, with which the fields are read.
constexpr size_t kApplicationCapacity = 512;
constexpr size_t kWorkingDirCapacity = 128;
constexpr size_t kUrlCapacity = 256;
constexpr size_t kParametersCapacity = 512;

struct PageState {
    HWND applicationCtl = nullptr;  // IDC_APPLICATION
    HWND workingDirCtl = nullptr;   // IDC_WORKING_DIR
    HWND appLabelCtl = nullptr;     // IDC_APP_LABEL
    HWND browseAppCtl = nullptr;    // IDC_BROWSE_APP
    HWND dirLabelCtl = nullptr;     // IDC_DIR_LABEL
    HWND paramsLabelCtl = nullptr;  // IDC_PARAMS_LABEL
    HWND paramsCtl = nullptr;       // IDC_PARAMS
    HWND urlCtl = nullptr;          // IDC_URL

    int autType = 0;
    int appletVendorClasses = 0;  // group of type 0
    int appVendorClasses = 1;     // group of type 1
    // (the group of types 2 to 5 keeps its value in the plug-in state)
    int vendorClasses = 0;        // value of the current type's group
    int vendorType = 0;

    std::string application;      // at most kApplicationCapacity - 1
    std::string workingDir;       // at most kWorkingDirCapacity - 1
    std::string url;              // at most kUrlCapacity - 1
    std::string parameters;       // at most kParametersCapacity - 1

    void **resultSlot = nullptr;  // where the record's address goes
    bool initialised = false;
};

PageState &pageState();

// The vendor-classes value of the group of `type`: 0 the applet group, 1 the
// application group, any other the group of types 2 to 5.
int &groupVendorClasses(int type);

// The text of a control read with a buffer of `capacity` bytes.
std::string controlText(HWND control, size_t capacity);

}  // namespace dialog
