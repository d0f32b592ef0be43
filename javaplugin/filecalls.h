// The file calls through which the property files are read and written.
// Tests replace them to make a step fail that real files do not fail on
// demand (a read or a write that the platform refuses).
#pragma once
#include <windows.h>

#include <string>

struct PropertyFileCalls {
    decltype(&CreateFileA) createFile = CreateFileA;
    decltype(&ReadFile) readFile = ReadFile;
    decltype(&WriteFile) writeFile = WriteFile;
};

PropertyFileCalls &propertyFileCalls();

// Reads from `file` to its end; false when a read fails.
bool readWholeFile(HANDLE file, std::string &bytes);
