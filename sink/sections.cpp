#include "sink/sections.h"

#include <io.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>

#include "core/state.h"
#include "win/longpath.h"

namespace {

struct Section {
    const char *name;
    const char *file;  // null: the log file of the plug-in state
    FILE *stream;
    HANDLE handle;                  // the stream's, for writing
    unsigned long long size;        // bytes held by the file after the last good write
    unsigned long lostWrites;       // since the last open with "w"
    DWORD firstError;               // of the first lost write; 0: cut short
    std::string openError;          // of the last open that failed
    std::string createError;        // of the last open with "w", when it failed
};

Section g_sections[] = {
    {"IMPORTS", "imports.jc", nullptr, nullptr, 0, 0, 0, {}, {}},
    {"VARS", "vars.jc", nullptr, nullptr, 0, 0, 0, {}, {}},
    {"CODE", "code.jc", nullptr, nullptr, 0, 0, 0, {}, {}},
    {"LOG", nullptr, nullptr, nullptr, 0, 0, 0, {}, {}},
    {"SCRIPT", "Actions.java", nullptr, nullptr, 0, 0, 0, {}, {}},
    {"CALLBACK", "callbacks.jc", nullptr, nullptr, 0, 0, 0, {}, {}},
    {"EMPTY", "empty.jc", nullptr, nullptr, 0, 0, 0, {}, {}},
};

// Held by each open, close and write: the handler, the markers and the
// start of a recording write from different threads.
std::mutex g_tableLock;

Section *findSection(const char *name) {
    if (!name) return nullptr;
    for (Section &s : g_sections) {
        if (std::strcmp(s.name, name) == 0) return &s;
    }
    return nullptr;
}

std::string fileNameOf(const Section &s) { return s.file ? s.file : pluginState().logFileName; }

std::string errorText(DWORD code) {
    switch (code) {
    case 0: return "the write was cut short";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "the disk is full";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_WRITE_PROTECT: return "the disk is write-protected";
    default: return "Windows error " + std::to_string(code);
    }
}

// Takes back a write that failed: the file ends where it ended before.
void takeBack(Section &s) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(s.size);
    if (SetFilePointerEx(s.handle, at, nullptr, FILE_BEGIN)) SetEndOfFile(s.handle);
}

}  // namespace

SectionFileCalls &sectionFileCalls() {
    static SectionFileCalls calls;
    return calls;
}

FILE *openSection(const char *name, const char *mode) {
    Section *s = findSection(name);
    if (!s) return nullptr;
    std::lock_guard<std::mutex> lock(g_tableLock);
    // Any length: a long output folder is reached through the long form.
    std::string path = win::longPathForm(outputPath(s->file ? s->file : pluginState().logFileName.c_str()));
    errno = 0;
    FILE *f = sectionFileCalls().open(path.c_str(), mode);
    if (!f) {
        s->openError = errno ? std::strerror(errno) : "it cannot be opened";
        if (mode[0] == 'w') {
            // What the recording writes to it from now on is lost.
            if (s->stream) std::fclose(s->stream);
            s->stream = nullptr;
            s->handle = nullptr;
            s->createError = s->openError;
            s->lostWrites = 0;
        }
        return nullptr;
    }
    s->openError.clear();
    if (s->stream) std::fclose(s->stream);
    s->stream = f;
    s->handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    s->size = 0;
    if (mode[0] == 'w') {
        s->lostWrites = 0;
        s->firstError = 0;
        s->createError.clear();
    } else if (mode[0] == 'a') {
        // Writes go past the stream, so they start at the end themselves.
        LARGE_INTEGER end = {};
        LARGE_INTEGER zero = {};
        if (SetFilePointerEx(s->handle, zero, &end, FILE_END)) s->size = static_cast<unsigned long long>(end.QuadPart);
    }
    return f;
}

void closeSection(const char *name) {
    Section *s = findSection(name);
    std::lock_guard<std::mutex> lock(g_tableLock);
    if (s && s->stream) {
        std::fclose(s->stream);
        s->stream = nullptr;
        s->handle = nullptr;
    }
}

FILE *sectionStream(const char *name) {
    Section *s = findSection(name);
    return s ? s->stream : nullptr;
}

int writeSectionBytes(const char *name, const char *bytes, size_t length) {
    Section *s = findSection(name);
    if (!s) return kSectionNotOpen;
    std::lock_guard<std::mutex> lock(g_tableLock);
    if (!s->stream) {
        if (s->createError.empty()) return kSectionNotOpen;
        ++s->lostWrites;
        return kSectionWriteFailed;
    }
    if (length == 0) return kSectionWritten;
    DWORD written = 0;
    BOOL ok = length <= 0xFFFFFFFFu &&
              sectionFileCalls().writeFile(s->handle, bytes, static_cast<DWORD>(length), &written, nullptr);
    DWORD error = ok ? 0 : GetLastError();
    if (ok && written == length) {
        s->size += length;
        return kSectionWritten;
    }
    takeBack(*s);
    if (s->lostWrites++ == 0) s->firstError = error;
    return kSectionWriteFailed;
}

void appendStoredText(std::string &stored, const char *text, size_t length) {
    const char *end = text + length;
    while (text < end) {
        const char *lf = static_cast<const char *>(std::memchr(text, '\n', end - text));
        if (!lf) {
            stored.append(text, end);
            return;
        }
        stored.append(text, lf);
        stored += "\r\n";
        text = lf + 1;
    }
}

int writeSectionText(const char *name, const char *text, size_t length) {
    Section *s = findSection(name);
    if (!s || !s->stream) return kSectionNotOpen;
    std::string stored;
    stored.reserve(length + length / 16 + 2);
    appendStoredText(stored, text, length);
    return writeSectionBytes(name, stored.data(), stored.size());
}

int writeSection(const char *name, const char *format, ...) {
    Section *s = findSection(name);
    if (!s || !s->stream) return kSectionNotOpen;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    int result = kSectionWritten;
    if (n < 0) {
        result = kSectionWriteFailed;
    } else if (static_cast<size_t>(n) < sizeof small) {
        result = writeSectionText(name, small, static_cast<size_t>(n));
    } else {
        std::string text(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), format, args);
        result = writeSectionText(name, text.data(), static_cast<size_t>(n));
    }
    va_end(args);
    return result;
}

std::string sectionFileName(const char *name) {
    Section *s = findSection(name);
    return s ? fileNameOf(*s) : std::string();
}

std::string sectionLoss(const char *name) {
    Section *s = findSection(name);
    if (!s) return {};
    std::string lost = std::to_string(s->lostWrites) + (s->lostWrites == 1 ? " write" : " writes") + " lost";
    if (!s->createError.empty()) return fileNameOf(*s) + ": not created (" + s->createError + "), " + lost;
    if (s->lostWrites == 0) return {};
    return fileNameOf(*s) + ": " + lost + " (" + errorText(s->firstError) + ")";
}

std::string sectionOpenError(const char *name) {
    Section *s = findSection(name);
    return s ? s->openError : std::string();
}
