// The section table: the script's files in the output directory, each with
// at most one open stream owned by the table.
//
// Writes bypass the stream's buffer: each write is one WriteFile of the
// whole text, with its line ends already stored as "\r\n" (the platform's
// text files). A write that fails or is cut short is taken back (the file
// is cut to its length before the write), so a file never holds part of a
// write, and is counted as lost against the section.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

// Opens the section's file with mode "w" (create or empty: its count of
// lost writes starts again), "a" (append) or "rt" (read), replacing a
// handle held before. The path may have any length. Null when the name is
// unknown or the file cannot be opened.
FILE *openSection(const char *name, const char *mode);
void closeSection(const char *name);
// The section's open stream, or null.
FILE *sectionStream(const char *name);

// What a write yields.
enum SectionWrite {
    kSectionWritten = 0,
    kSectionNotOpen = -1,      // unknown or closed section: dropped silently
    kSectionWriteFailed = -2,  // failed or cut short: the file is as before
};
// One formatted write.
int writeSection(const char *name, const char *format, ...) __attribute__((format(gnu_printf, 2, 3)));
// Text whose line ends are "\n": one write.
int writeSectionText(const char *name, const char *text, size_t length);
// Bytes stored as they are (line ends already "\r\n"): one write.
int writeSectionBytes(const char *name, const char *bytes, size_t length);
// Appends `text` to `stored` with each "\n" as "\r\n", as a section stores it.
void appendStoredText(std::string &stored, const char *text, size_t length);

// The section's file name ("code.jc"; the log's name for LOG).
std::string sectionFileName(const char *name);
// Writes lost since the section was last opened with "w", and why: empty
// when none, else for instance "code.jc: 3 writes lost (the disk is full)".
std::string sectionLoss(const char *name);
// Why the last openSection of `name` failed ("" when it did not).
std::string sectionOpenError(const char *name);

// The file calls of the section table. Tests replace them to make a step
// fail that real files do not fail on demand (a full disk, a read-only
// folder).
struct SectionFileCalls {
    FILE *(*open)(const char *path, const char *mode) = std::fopen;
    decltype(&WriteFile) writeFile = WriteFile;
};
SectionFileCalls &sectionFileCalls();
