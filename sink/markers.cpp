// The user's comments, transactions, rendezvous points and section borders
// (Inspector_WriteMarker), in sequence with the recorded code.
#include "sink/markers.h"

#include <cstring>
#include <string>

#include "core/hostapi.h"
#include "core/loglevel.h"
#include "sink/handler.h"
#include "sink/sections.h"

namespace {

bool g_sectionBegun = false;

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

void writeSectionBegin(char *text) {
    writeSection("CODE", "::RECORDER::BEGIN::SECTION::%s\n", text ? text : "");
    beginMethodSection(text);
    g_sectionBegun = true;
}

void writeSectionEnd(char *text) {
    const char *t = text ? text : "";
    writeSection("CODE", "::RECORDER::END::SECTION::%s\n", t);
    writeLog("-------------------->\nQW End Section      : %s\n", t);
}

void writeTransactionStart(char *text) {
    const char *t = text ? text : "";
    writeSection("CODE", "\nqw.start_transaction(\"%s\");\n", javaStringText(t).c_str());
    writeLog("-------------------->\nQW Start Transaction: %s\n", t);
}

void writeTransactionEnd(char *text) {
    const char *t = text ? text : "";
    writeSection("CODE", "qw.end_transaction(\"%s\", qw.PASS);\n\n", javaStringText(t).c_str());
    writeLog("-------------------->\nQW End Transaction  : %s\n", t);
}

void writeRendezvous(char *text) {
    const char *t = text ? text : "";
    writeSection("CODE", "\nqw.rendezvous(\"%s\");\n\n", javaStringText(t).c_str());
    writeLog("-------------------->\nQW Rendezvous       : %s\n", t);
}

// One row per accepted kind. A row that writes restarts the think-time
// clock first: the pause before the next recorded message is measured from
// the marker. A section end is written only after a section begin.
struct MarkerRow {
    MarkerKind kind;
    void (*write)(char *text);  // null: accepted, nothing written
    bool needsBegunSection;
};

const MarkerRow kMarkers[] = {
    {MarkerComment, writeComment, false},
    {MarkerSectionBegin, writeSectionBegin, false},
    {MarkerSectionEnd, writeSectionEnd, true},
    {MarkerTransactionStart, writeTransactionStart, false},
    {MarkerTransactionEnd, writeTransactionEnd, false},
    {MarkerRendezvous, writeRendezvous, false},
    {MarkerIgnored, nullptr, false},
    {MarkerIgnoredToo, nullptr, false},
};

}  // namespace

void forgetSectionBegunForTests() { g_sectionBegun = false; }

int writeMarker(char *text, int kind) {
    for (const MarkerRow &row : kMarkers) {
        if (row.kind != kind) continue;
        if (!row.write || (row.needsBegunSection && !g_sectionBegun)) return 0;
        restartThinkTime();
        row.write(text);
        return 0;
    }
    return -1;
}
