/*
 * Turns the JDK version text into a level that the start of a recording keeps in the recording
 * state. checkJdkVersion fetches the text, stores a copy in jdkVersionText, frees the returned
 * buffer and then classifies the copy. classifyJdkVersion matches substrings, so the order of its
 * checks decides the result.
 */
#include "launch/jdkcheck.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "companion/jvenvkit.h"
#include "win/msgbox.h"

int classifyJdkVersion(const char *version) {
    if (!version) return kJdkUndetermined;
    // "1.1.5" and "1.1.6" hold "1.5" and "1.6": the refused versions are
    // told apart before the levels, or they would pass as JDK 1.5 and 1.6.
    if (std::strstr(version, "1.1.5") || std::strstr(version, "1.1.6")) return kJdkRefused;
    // Ordered newest first and scanned with strstr: the first entry found anywhere in the text
    // wins, and text that matches none, such as "1.1.8", gives kJdkOther (0).
    static const struct {
        const char *text;
        int level;
    } levels[] = {
        {"1.6", kJdk16}, {"1.5", kJdk15}, {"1.4", kJdk14}, {"1.3", kJdk13}, {"1.2", kJdk12},
    };
    for (const auto &l : levels) {
        if (std::strstr(version, l.text)) return l.level;
    }
    return kJdkOther;
}

int checkJdkVersion() {
    RecordingState &rs = recordingState();
    char *version = getJDKVersion(nullptr);
    if (!version) {
        rs.jdkVersionText.reset();
        return -1;
    }
    rs.jdkVersionText.assign(version);
    std::free(version);
    int level = classifyJdkVersion(rs.jdkVersionText.text.c_str());
    if (level == kJdkRefused) {
        std::string text = "Mivett identified JDK " + rs.jdkVersionText.text +
                           ", and is unable to record your application.\nPlease install JDK 1.1.7 or "
                           "higher, or consult Quarrow customer support operation.";
        win::messageBox(nullptr, text.c_str(), "Unable to record application",
                        MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
        return -1;
    }
    rs.jdkLevel = level;
    return 0;
}
