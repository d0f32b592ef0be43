// The StartRecInfo record that the page hands to the host.
#pragma once
#include <string>

#include "core/hostapi.h"

namespace dialog {

struct RecordValues {
    std::string application;
    std::string workingDir;
    std::string url;
    std::string parameters;
    int vendorType = 0;
    int vuserKind = VuserJava;
    int autType = 0;
    int vendorClasses = 0;
};

// One fixed block of global memory (GlobalAlloc) holding the record followed
// by its four texts, so that the host releases the whole with one
// GlobalFree. Null when the memory cannot be had.
StartRecInfo *createRecord(const RecordValues &values);

}  // namespace dialog
