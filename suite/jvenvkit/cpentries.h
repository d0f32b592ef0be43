// Entries of ";"-separated class paths and path lists, as the class-path
// functions and the checks of the user's VM parameters see them.
#pragma once
#include <string>
#include <vector>

namespace jvenvkit {

// The entries of a ";"-separated list in order: blanks (space, tab) around
// an entry and double quotes anywhere in it are dropped, empty entries are
// skipped. A null list has none.
std::vector<std::string> listEntries(const char *list);

// The entries joined with ";".
std::string joinEntries(const std::vector<std::string> &entries);

// The entry without the separators ("\" or "/") at its end, except the one
// of a drive's root ("C:\").
std::string withoutTrailingSeparator(const std::string &entry);

// The file name part of an entry: the text after its last "\", "/" or ":".
std::string fileNamePart(const std::string &entry);

// Whether two entries name the same place: compared without regard to case,
// "/" read as "\", separators at the end ignored; two entries that exist
// are also compared in their long forms when one of them holds a "~" (as
// generated short names do), so that a short (8.3) spelling matches the
// long one.
bool sameEntry(const std::string &a, const std::string &b);

// Whether an entry is a full path (a drive and a separator, or a UNC name):
// relative entries depend on the recorded application's working directory.
bool isFullPath(const std::string &entry);

// Whether something (file or folder) exists at the path.
bool pathExists(const std::string &path);

// Copies as much of `text` as fits into `buffer` (`size` bytes) and
// terminates it; nothing when the buffer is null or has no room.
void putReport(const std::string &text, char *buffer, int size);

}  // namespace jvenvkit
