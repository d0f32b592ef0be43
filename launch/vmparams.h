// The user's additional VM parameters of a recording (host setting
// Java_VM_Params), and what the start keeps of them in the script settings.
#pragma once
#include <string>

// Reads Java_VM_Params of the host settings file (default empty). When the
// script settings file is set, exists and may be written, it receives
// Java_VM_Params_Choice_1 = the parameters, and Java_VM_Params = the
// parameters when the host setting Java_SaveParams is 1, else empty.
std::string readVmParamsForRecording();
