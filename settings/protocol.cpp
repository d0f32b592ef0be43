/*
 * Picks the recorded protocol in three tiers: first the recorder's own protocol name, then the
 * CORBA vendor mapped to a short name, then a host setting.
 */
#include "settings/protocol.h"

#include <cstring>

#include "companion/jvenvkit.h"
#include "settings/hostsettings.h"

namespace {

// The settings compared here are short names: 64 characters hold every
// text that can equal one of them.
std::string jpropsSetting(const char *section, const char *key, const char *def) {
    char value[64];
    getJpropsValue("jprops.ini", section, key, def, value, sizeof value);
    return value;
}

}  // namespace

std::string chooseRecordedProtocol() {
    std::string recorded = jpropsSetting("Recorder", "RecordedProtocol", "RMI");
    // A RecordedProtocol that differs only in case, such as "rmi", falls through to the vendor
    // check.
    for (const char *name : {"RMI", "JACADA", "JMS"}) {
        if (recorded == name) return name;
    }
    std::string vendor = jpropsSetting("Corba", "CorbaVendor", "Inprise Visibroker");
    static const struct {
        const char *vendor;
        const char *protocol;
    } vendors[] = {
        {"Iona OrbixWeb", "IONA"}, {"Inprise Visibroker", "VISIGENIC"}, {"Bea Weblogic", "BEA"},
    };
    for (const auto &v : vendors) {
        if (vendor == v.vendor) return v.protocol;
    }
    // Reached when neither setting matched, for example CorbaVendor "Orbix". The result can then
    // be empty.
    return readHostSetting("Java_VendorType_Ext", "");
}
