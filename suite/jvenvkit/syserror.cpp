// The system's error texts and the box that shows them.
#include <cstdio>
#include <string>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/owned.h"
#include "win/msgbox.h"

namespace {

std::string systemText(DWORD code) {
    char *text = nullptr;
    // FormatMessage allocates the text itself, which is why it is released with LocalFree rather
    // than free.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                 FORMAT_MESSAGE_ALLOCATE_BUFFER,
                             nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string out;
    if (n && text) out.assign(text, n);
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == '\r' || out.back() == '\n')) out.pop_back();
    // A code the system has no text for becomes "Unknown error <code>", with the code printed as a
    // signed int.
    if (out.empty()) {
        char fallback[48];
        std::snprintf(fallback, sizeof fallback, "Unknown error %d", static_cast<int>(code));
        out = fallback;
    }
    return out;
}

}  // namespace

// The caller frees the result, which is null only when memory runs out.
char *getFormatErrorStr(int code) {
    return jvenvkit::ownedCopy(systemText(static_cast<DWORD>(code)));
}

void showSystemError(const char *title, const char *text, int code) {
    // -1 takes the thread's last error at this moment, so the call must come before anything else
    // changes it.
    DWORD error = code == -1 ? GetLastError() : static_cast<DWORD>(code);
    std::string message = std::string(text ? text : "") + "\r\nSystem error is  " + systemText(error);
    win::messageBox(nullptr, message.c_str(), title ? title : "", MB_OK | MB_ICONWARNING);
}
