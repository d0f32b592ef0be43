// Whole states of registry keys and folders, as texts to compare before and
// after an operation.
#pragma once
#include <windows.h>

#include <string>

// Every value (name, type, bytes) and subkey of `key`, recursively, in a
// stable order; "(no key)" when it is missing.
std::string registryTree(HKEY root, const std::string &key);

// Every entry of the folder (`dir` ends in a backslash): names with their
// bytes, folders recursively, in a stable order; "(no folder)" when missing.
std::string folderTree(const std::string &dir);
