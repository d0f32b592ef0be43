/*
 * Shows a message box or, when QW_UNATTENDED names a file, appends one record line per box to that
 * file instead; parseRecordedBox reads such a line back. Escaping leaves no bare bar or line end
 * inside a field, so records split on unescaped bars.
 */
#include "win/msgbox.h"

#include <cstdlib>
#include <string>

#include "win/env.h"

namespace win {
namespace {

std::string escapeField(const char *s) {
    std::string out;
    for (; s && *s; ++s) {
        switch (*s) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '|':  out += "\\|"; break;
        default:   out += *s;
        }
    }
    return out;
}

// OPEN_ALWAYS creates the file on first use, and append-only access puts each record at the file's
// end.
bool appendRecord(const std::string &file, const std::string &line) {
    HANDLE h = CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == line.size();
}

}  // namespace

int messageBox(HWND owner, const char *text, const char *caption, UINT style) {
    std::string file = environmentVariable("QW_UNATTENDED");
    if (file.empty()) return MessageBoxA(owner, text, caption, style);
    // Room for "0x", eight hex digits and the terminator: MB_ICONERROR gives "0x00000010".
    char styleText[16];
    wsprintfA(styleText, "0x%08X", style);
    std::string line = escapeField(caption) + "|" + styleText + "|" + escapeField(text) + "\r\n";
    // An unattended run must never block on a box: when the record cannot be
    // written the box is dropped, not shown.
    appendRecord(file, line);
    return IDOK;
}

bool parseRecordedBox(const std::string &line, RecordedBox &box) {
    std::string fields[3];
    size_t n = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Escaped r and n become CR and LF, any other escaped character stands for itself, and a
        // lone trailing backslash is kept.
        if (c == '\\' && i + 1 < line.size()) {
            char e = line[++i];
            fields[n] += e == 'r' ? '\r' : e == 'n' ? '\n' : e;
        } else if (c == '|') {
            // A third bar would index past fields[2], so the line is refused.
            if (++n == 3) return false;
        } else {
            fields[n] += c;
        }
    }
    if (n != 2) return false;
    box.caption = fields[0];
    box.style = static_cast<unsigned>(std::strtoul(fields[1].c_str(), nullptr, 16));
    box.text = fields[2];
    return true;
}

}  // namespace win
