// The StartRecInfo record that the page hands to the host.
#pragma once
#include "core/hostapi.h"
#include "core/state.h"

namespace dialog {

// One fixed block of global memory (GlobalAlloc) holding the record followed
// by its four texts, so that the host releases the whole with one
// GlobalFree. Null when the memory cannot be had.
StartRecInfo *createRecord(const StartRecCopy &values);

}  // namespace dialog
