// The protocol that the hooks record, from the suite's recorder settings.
#pragma once
#include <string>

// "RMI", "JACADA" or "JMS" as `RecordedProtocol` (section Recorder, default
// "RMI") names it; else by `CorbaVendor` (section Corba, default "Inprise
// Visibroker"): "IONA", "VISIGENIC" or "BEA"; else the host setting
// Java_VendorType_Ext, which may be empty. Comparisons are exact.
std::string chooseRecordedProtocol();
