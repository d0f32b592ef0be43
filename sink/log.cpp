#include "sink/log.h"

#include <cstdlib>

#include "companion/jvenvkit.h"
#include "core/loglevel.h"
#include "sink/sections.h"

void logText(const std::string &text) { writeSection("LOG", "%s", text.c_str()); }

void logTextIfOn(const std::string &text) {
    if (isLogOn()) logText(text);
}

std::string systemErrorText(DWORD code) {
    char *owned = getFormatErrorStr(static_cast<int>(code));
    std::string text = owned ? owned : "";
    std::free(owned);
    return text;
}
