/*
 * Maps section indices to host section names and method names through one table. It also builds
 * the marker lines, recognises them when they are read back, and builds the lines that split a
 * long method into numbered parts.
 */
#include "sink/codeformat.h"

#include <cstring>

namespace codeformat {
namespace {

struct ScriptSection {
    const char *hostName;
    const char *method;
};

// Index 1 to 3; the order is also the order in which a marker's name is
// searched.
const ScriptSection kSections[kSectionCount + 1] = {
    {"", ""},
    {"vuser_init", "init"},
    {"Actions", "action"},
    {"vuser_end", "end"},
};

// Compares only when the line is at least as long as the prefix, so the line does not need a
// terminator.
bool startsWith(const char *text, size_t length, const char *prefix) {
    size_t n = std::strlen(prefix);
    return length >= n && std::memcmp(text, prefix, n) == 0;
}

bool contains(const std::string &text, const char *part) { return text.find(part) != std::string::npos; }

}  // namespace

const char *methodName(int index) { return index >= 1 && index <= kSectionCount ? kSections[index].method : ""; }

int sectionIndexOfName(const char *section) {
    if (!section) return 0;
    for (int i = 1; i <= kSectionCount; ++i) {
        if (std::strcmp(section, kSections[i].hostName) == 0) return i;
    }
    return 0;
}

std::string sectionBeginLine(const char *section) { return std::string(kBeginPrefix) + (section ? section : "") + "\n"; }

std::string sectionEndLine(const char *section) { return std::string(kEndPrefix) + (section ? section : "") + "\n"; }

MarkerLine parseMarkerLine(const char *line, size_t length) {
    MarkerLine m;
    size_t name = 0;
    if (startsWith(line, length, kBeginPrefix)) {
        m.kind = MarkerKind::Begin;
        // sizeof minus one is the prefix length without its terminator, which is where the section
        // name starts.
        name = sizeof kBeginPrefix - 1;
    } else if (startsWith(line, length, kEndPrefix)) {
        m.kind = MarkerKind::End;
        name = sizeof kEndPrefix - 1;
    } else {
        return m;
    }
    std::string text(line + name, length - name);
    // Stops at the first match, so a name that contains two section names takes the earlier index
    // in the table.
    for (int i = 1; i <= kSectionCount && m.section == 0; ++i) {
        if (contains(text, kSections[i].hostName)) m.section = i;
    }
    return m;
}

std::string methodSplitLines(const std::string &base, int n) {
    std::string next = base + std::to_string(n);
    // With base "action" and n 3, this returns action3(), ends part action2 and opens "public int
    // action3()". With n 1 the part that ends is plain "action".
    std::string ended = n == 1 ? base : base + std::to_string(n - 1);
    std::string lines;
    lines.reserve(4 * next.size() + 96);
    lines += "return " + next + "();\n";
    lines += "}" + std::string(kPartEnd) + ended + "\n\n\n";
    lines += std::string(kPartComment) + " : " + next + " \n";
    lines += std::string(kPartHeader) + " " + next + "() throws Throwable {\n";
    return lines;
}

}  // namespace codeformat
