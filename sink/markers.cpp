// The user's comments, transactions, rendezvous points and section borders
// (Inspector_WriteMarker), in sequence with the recorded code.
#include "sink/markers.h"

#include <cstring>
#include <string>

#include "core/hostapi.h"
#include "core/loglevel.h"
#include "sink/codeformat.h"
#include "sink/handler.h"
#include "sink/sections.h"

namespace {

bool g_sectionBegun = false;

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

// What a marker writes: its code and its log entry, each stored with one
// write.
struct MarkerText {
    std::string code;
    std::string log;
};

// A log line: its label, the text, a line end.
void addLog(MarkerText &out, const char *label, const char *text) {
    if (isLogOn()) out.log += std::string(label) + text + "\n";
}

// Each line of the comment becomes a "// " line; the line ends of the text
// are overwritten in place.
void composeComment(char *text, MarkerText &out) {
    if (isLogOn()) out.log += "-------------------->\n";
    if (!text) return;
    for (;;) {
        size_t skip = 0;
        char *end = findLineEnd(text, &skip);
        if (end) *end = '\0';
        out.code += "// " + javaCommentText(text) + "\n";
        addLog(out, "QW Comment          : ", text);
        if (!end) return;
        text = end + skip;
    }
}

void composeSectionBegin(char *text, MarkerText &out) {
    out.code = codeformat::sectionBeginLine(text);
    beginMethodSection(text);
    g_sectionBegun = true;
}

void composeSectionEnd(char *text, MarkerText &out) {
    const char *t = text ? text : "";
    out.code = codeformat::sectionEndLine(t);
    addLog(out, "-------------------->\nQW End Section      : ", t);
}

void composeTransactionStart(char *text, MarkerText &out) {
    const char *t = text ? text : "";
    out.code = "\nqw.start_transaction(\"" + javaStringText(t) + "\");\n";
    addLog(out, "-------------------->\nQW Start Transaction: ", t);
}

void composeTransactionEnd(char *text, MarkerText &out) {
    const char *t = text ? text : "";
    out.code = "qw.end_transaction(\"" + javaStringText(t) + "\", qw.PASS);\n\n";
    addLog(out, "-------------------->\nQW End Transaction  : ", t);
}

void composeRendezvous(char *text, MarkerText &out) {
    const char *t = text ? text : "";
    out.code = "\nqw.rendezvous(\"" + javaStringText(t) + "\");\n\n";
    addLog(out, "-------------------->\nQW Rendezvous       : ", t);
}

// One row per accepted kind. A row that writes restarts the think-time
// clock first: the pause before the next recorded message is measured from
// the marker. A section end is written only after a section begin.
struct MarkerRow {
    MarkerKind kind;
    void (*compose)(char *text, MarkerText &out);  // null: accepted, nothing written
    bool needsBegunSection;
};

const MarkerRow kMarkers[] = {
    {MarkerComment, composeComment, false},
    {MarkerSectionBegin, composeSectionBegin, false},
    {MarkerSectionEnd, composeSectionEnd, true},
    {MarkerTransactionStart, composeTransactionStart, false},
    {MarkerTransactionEnd, composeTransactionEnd, false},
    {MarkerRendezvous, composeRendezvous, false},
    {MarkerIgnored, nullptr, false},
    {MarkerIgnoredToo, nullptr, false},
};

}  // namespace

void forgetSectionBegunForTests() { g_sectionBegun = false; }

// A marker is written whole between two of the handler's messages, never
// inside one (a method split, a message's items): it holds the handler
// mutex while it writes. -1 when its code could not be stored.
int writeMarker(char *text, int kind) {
    for (const MarkerRow &row : kMarkers) {
        if (row.kind != kind) continue;
        if (!row.compose || (row.needsBegunSection && !g_sectionBegun)) return 0;
        HandlerGuard lock;
        restartThinkTime();
        MarkerText out;
        row.compose(text, out);
        int code = writeSectionText("CODE", out.code.data(), out.code.size());
        if (!out.log.empty()) writeSectionText("LOG", out.log.data(), out.log.size());
        if (code != kSectionWriteFailed) return 0;
        writeSection("LOG", "Error : marker not stored: %s\n", sectionLoss("CODE").c_str());
        return -1;
    }
    return -1;
}
