// The section table: the script's files in the output directory, each with
// at most one open stream owned by the table.
#pragma once
#include <cstdio>

// Opens the section's file with mode "w" (create or empty) or "rt" (read),
// replacing a handle held before. The path may have any length. Null when
// the name is unknown or the file cannot be opened.
FILE *openSection(const char *name, const char *mode);
void closeSection(const char *name);
// The section's open stream, or null.
FILE *sectionStream(const char *name);
// One formatted write and a flush: 0, or -1 when the section is unknown or
// not open.
int writeSection(const char *name, const char *format, ...)
    __attribute__((format(gnu_printf, 2, 3)));
