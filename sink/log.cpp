/*
 * Writes entries of the recording log to the LOG section and turns error codes into the suite's
 * texts. An entry goes into the open LOG stream when there is one; otherwise the log file is
 * opened for appending just for that entry and closed again.
 */
#include "sink/log.h"

#include "companion/jvenvkit.h"
#include "companion/text.h"
#include "core/loglevel.h"
#include "core/state.h"
#include "sink/sections.h"

void logText(const std::string &text) { writeSection("LOG", "%s", text.c_str()); }

void appendToLog(const std::string &text) {
    if (sectionStream("LOG")) {
        logText(text);
        return;
    }
    // Nothing is written when no log file name has been set or when the file cannot be opened for
    // appending.
    if (pluginState().logFileName.empty() || !openSection("LOG", "a")) return;
    logText(text);
    closeSection("LOG");
}

void logTextIfOn(const std::string &text) {
    if (isLogOn()) logText(text);
}

std::string systemErrorText(DWORD code) { return companion::take(getFormatErrorStr(static_cast<int>(code))); }
