/*
 * Gives tests a fixed local time for pinning the wall clock, and a helper that strips each CR that
 * comes before an LF.
 */
#include "tests/support/recordtext.h"

namespace testsupport {

std::time_t fixedTime() {
    std::tm t = {};
    t.tm_year = 112;
    t.tm_mon = 2;
    t.tm_mday = 6;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    // A value of -1 lets mktime decide daylight saving itself, so the fields are taken as the
    // local time given, whatever the zone's rules.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::string lf(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

}  // namespace testsupport
