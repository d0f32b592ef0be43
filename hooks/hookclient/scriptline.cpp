/*
 * Converts between script text and requests. A line is split at each TAB into fields before any
 * field is unescaped, so an escaped \t stays inside its field; the first field becomes the message
 * type and the rest its arguments. escapeReply goes the other way, so that each reply fits on one
 * output line.
 */
#include "hooks/hookclient/scriptline.h"

namespace hookclient {
namespace {

Arg unescapeField(const std::string &field) {
    // Only the whole field \0 is null; in \0x the backslash and 0 are kept, since 0 is no known
    // escape.
    if (field == "\\0") return std::nullopt;
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        // A backslash at the end of a field has nothing to escape and is kept.
        if (c == '\\' && i + 1 < field.size()) {
            char e = field[i + 1];
            const char *known = e == 't' ? "\t" : e == 'n' ? "\n" : e == 'r' ? "\r" : e == '\\' ? "\\" : nullptr;
            if (known) {
                out += known;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

bool parseScriptLine(const std::string &rawLine, ScriptLine *out, std::string *error) {
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<Arg> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // Every line gives at least one field, so fields[0] below always exists: "" gives one
        // empty field, and "A<TAB><TAB>B" gives "A", "" and "B".
        fields.push_back(unescapeField(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    if (!fields[0]) {
        *error = "the message type cannot be null";
        return false;
    }
    out->type = *fields[0];
    // The type field is left out, so a line with only a type sends no arguments.
    out->args.assign(fields.begin() + 1, fields.end());
    return true;
}

std::string escapeReply(const std::string &reply) {
    std::string out;
    for (char c : reply) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace hookclient
