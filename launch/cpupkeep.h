// Upkeep of the user's list of class-path entries (the host setting
// Java_Env_ClassPath): entries that appear in the classpath variable are
// offered in the list of the script.
#pragma once
#include <string>

// The list to store in the script settings file. When `current` (the value
// of the classpath variable) differs from `previous` (Java_Previous_Class_Path,
// the value the host saw last; compared exactly), each entry of `current`
// that is new (not in `previous`) and in neither `list` (Java_Env_ClassPath)
// nor `unused` (Java_Env_ClassPath_Unused) is added once, followed by ";",
// after `list` and a ";" (no ";" is put in front of an empty list, none is
// doubled). Otherwise `list` unchanged. Entries are compared as the class
// path functions of the suite library compare them (indexOf), and every
// entry counts, however many there are.
std::string upkeepClassPathList(const std::string &list, const std::string &unused, const std::string &current,
                                const std::string &previous);
