// Inspector_WriteMarker: the user's comments, transactions, rendezvous
// points and section borders, in sequence with the recorded code.
#include <cstring>
#include <string>

#include "plugin/exports.h"
#include "core/loglevel.h"
#include "sink/handler.h"
#include "sink/sections.h"

namespace {

enum MarkerKind {
    kComment = 0,
    kSectionBegin = 1,
    kSectionEnd = 2,
    kTransactionStart = 3,
    kTransactionEnd = 4,
    kRendezvous = 6,
    kAcceptedSeven = 7,
    kAcceptedEight = 8,
};

bool g_sectionBegun = false;

// The pause before the next recorded message is measured from the marker.
void restartThinkTimeClock() { handleRecorderMessage(nullptr, nullptr, nullptr); }

void writeLog(const char *format, const char *text) {
    if (isLogOn()) writeSection("LOG", format, text);
}

// The first line end of the text: "\r\n", "\n" or a lone "\r" (which
// Java also takes for a line end); null when there is none. *skip is its
// length.
char *findLineEnd(char *text, size_t *skip) {
    char *end = std::strpbrk(text, "\r\n");
    if (end) *skip = end[0] == '\r' && end[1] == '\n' ? 2 : 1;
    return end;
}

// A comment line as the script's compiler reads it: a backslash that would
// open a Unicode escape ("\u", as in a path C:\users) is doubled, since such
// an escape is decoded even inside a comment and a bad one fails the build.
std::string javaCommentText(const char *line) {
    std::string out;
    size_t run = 0;  // backslashes in a row before the current character
    for (const char *p = line; *p; ++p) {
        if (*p == '\\') {
            if (run % 2 == 0 && p[1] == 'u') out += '\\';
            ++run;
        } else {
            run = 0;
        }
        out += *p;
    }
    return out;
}

// A transaction or rendezvous name inside a Java string literal: a quote
// or a backslash the user typed must not end the literal or open an escape.
std::string javaStringText(const char *name) {
    std::string out;
    for (const char *p = name; *p; ++p) {
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out;
}

// Each line of the comment becomes a "// " line; the line ends of the text
// are overwritten in place.
void writeComment(char *text) {
    if (isLogOn()) writeSection("LOG", "-------------------->\n");
    if (!text) return;
    for (;;) {
        size_t skip = 0;
        char *end = findLineEnd(text, &skip);
        if (end) *end = '\0';
        writeSection("CODE", "// %s\n", javaCommentText(text).c_str());
        writeLog("QW Comment          : %s\n", text);
        if (!end) return;
        text = end + skip;
    }
}

}  // namespace

extern "C" int Inspector_WriteMarker(char *text, int kind) {
    const char *t = text ? text : "";
    switch (kind) {
    case kComment:
        restartThinkTimeClock();
        writeComment(text);
        return 0;
    case kSectionBegin:
        restartThinkTimeClock();
        writeSection("CODE", "::RECORDER::BEGIN::SECTION::%s\n", t);
        beginMethodSection(text);
        g_sectionBegun = true;
        return 0;
    case kSectionEnd:
        if (!g_sectionBegun) return 0;
        restartThinkTimeClock();
        writeSection("CODE", "::RECORDER::END::SECTION::%s\n", t);
        writeLog("-------------------->\nQW End Section      : %s\n", t);
        return 0;
    case kTransactionStart:
        restartThinkTimeClock();
        writeSection("CODE", "\nqw.start_transaction(\"%s\");\n", javaStringText(t).c_str());
        writeLog("-------------------->\nQW Start Transaction: %s\n", t);
        return 0;
    case kTransactionEnd:
        restartThinkTimeClock();
        writeSection("CODE", "qw.end_transaction(\"%s\", qw.PASS);\n\n", javaStringText(t).c_str());
        writeLog("-------------------->\nQW End Transaction  : %s\n", t);
        return 0;
    case kRendezvous:
        restartThinkTimeClock();
        writeSection("CODE", "\nqw.rendezvous(\"%s\");\n\n", javaStringText(t).c_str());
        writeLog("-------------------->\nQW Rendezvous       : %s\n", t);
        return 0;
    case kAcceptedSeven:
    case kAcceptedEight:
        return 0;
    default:
        return -1;
    }
}
