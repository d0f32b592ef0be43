#include "suite/sedlaunch/cmdline.h"

namespace sedlaunch {

std::wstring quoteArgument(const std::wstring &arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // Before the closing quote, too.
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

std::wstring joinArguments(const std::vector<std::wstring> &args) {
    std::wstring line;
    for (const std::wstring &a : args) {
        if (!line.empty()) line += L' ';
        line += quoteArgument(a);
    }
    return line;
}

}  // namespace sedlaunch
