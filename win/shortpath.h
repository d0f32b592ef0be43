// Short (8.3) forms of paths, for options and variables that must hold no
// blank.
#pragma once
#include <string>

// The short form of an existing path; empty when the platform gives none.
std::string short_path(const std::string &path);

// The short form, or the path itself when there is none.
std::string short_path_or_long(const std::string &path);
