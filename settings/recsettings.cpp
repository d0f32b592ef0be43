/*
 * Small readers that turn single jprops.ini or host-setting values into booleans and integers.
 */
#include "settings/recsettings.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "companion/jvenvkit.h"
#include "settings/hostsettings.h"

bool recorderSettingIsOne(const char *key, const char *def) {
    char value[64];
    getJpropsValue("jprops.ini", "Recorder", key, def, value, sizeof value);
    return std::strcmp(value, "1") == 0;
}

bool useLocalVendorClassesSetting() {
    char value[64] = "";
    getJpropsValue("jprops.ini", "Recorder", "UseLocalVendorClasses", "1", value, sizeof value);
    // Only an exact "0" turns it off; an empty value or "00" leaves it on.
    return std::strcmp(value, "0") != 0;
}

int hostSettingInteger(const char *key) {
    // Nine digits keep the value below 1,000,000,000, which fits in an int, so atoi cannot
    // overflow.
    std::string text = readHostSetting(key, "").substr(0, 9);
    return std::atoi(text.c_str());
}
