// Entry points whose work this build does not provide yet: each refuses
// with -1, so that a host is told plainly that the step did not happen.
#include "plugin/exports.h"

extern "C" {


}  // extern "C"
