#include "sink/sections.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "core/state.h"
#include "win/longpath.h"

namespace {

struct Section {
    const char *name;
    const char *file;  // null: the log file of the plug-in state
    FILE *stream;
};

Section g_sections[] = {
    {"IMPORTS", "imports.jc", nullptr},
    {"VARS", "vars.jc", nullptr},
    {"CODE", "code.jc", nullptr},
    {"LOG", nullptr, nullptr},
    {"SCRIPT", "Actions.java", nullptr},
    {"CALLBACK", "callbacks.jc", nullptr},
    {"EMPTY", "empty.jc", nullptr},
};

Section *findSection(const char *name) {
    if (!name) return nullptr;
    for (Section &s : g_sections) {
        if (std::strcmp(s.name, name) == 0) return &s;
    }
    return nullptr;
}

}  // namespace

FILE *openSection(const char *name, const char *mode) {
    Section *s = findSection(name);
    if (!s) return nullptr;
    // Any length: a long output folder is reached through the long form.
    std::string path = win::longPathForm(outputPath(s->file ? s->file : pluginState().logFileName.c_str()));
    FILE *f = std::fopen(path.c_str(), mode);
    if (f) {
        if (s->stream) std::fclose(s->stream);
        s->stream = f;
    }
    return f;
}

void closeSection(const char *name) {
    Section *s = findSection(name);
    if (s && s->stream) {
        std::fclose(s->stream);
        s->stream = nullptr;
    }
}

FILE *sectionStream(const char *name) {
    Section *s = findSection(name);
    return s ? s->stream : nullptr;
}

int writeSection(const char *name, const char *format, ...) {
    Section *s = findSection(name);
    if (!s || !s->stream) return -1;
    va_list args;
    va_start(args, format);
    std::vfprintf(s->stream, format, args);
    va_end(args);
    std::fflush(s->stream);
    return 0;
}
