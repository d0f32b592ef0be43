// Names, values and escapes of the Java Plug-in property files.
#pragma once
#include <string>
#include <vector>

// Names (without the folder) of the entries that match the wildcard
// `pattern` (folder + name pattern), files and folders alike, in the order
// the file system lists them.
std::vector<std::string> listMatchingFiles(const std::string &pattern);

// The text without its "." characters ("1.4.2_03" gives "142_03").
std::string versionWithoutDots(const std::string &version);

// One blank gives the empty text; any other text gets a backslash before
// every ":", "=" and "\".
std::string escapePropertyValue(const std::string &text);

// The value of the first "javaplugin.jre.params=" anywhere in the file: the
// text after its "=" up to the first CR, LF, byte 0xFF or the end. False
// when the file cannot be opened (logged) or read, is empty, or lacks the
// key.
bool readPropertyValue(const std::string &path, std::string &value);
