// parsePath and indexOf: a ";"-separated list as an array of entries.
#include <cstdlib>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/cpentries.h"
#include "suite/jvenvkit/owned.h"

// Fills entries[0..] with owned copies of the list's entries (as
// listEntries gives them) and returns their number; the entries beyond
// maxEntries are not taken. 0 for a null list or array.
int parsePath(const char *list, char **entries, int maxEntries) {
    if (!entries || maxEntries <= 0) return 0;
    int count = 0;
    for (const std::string &entry : jvenvkit::listEntries(list)) {
        if (count == maxEntries) break;
        char *copy = jvenvkit::ownedCopy(entry);
        if (!copy) break;
        entries[count++] = copy;
    }
    return count;
}

// The position of the first of the `count` entries that names the same
// place as `entry` (sameEntry: without regard to case, separators at the
// end ignored); -1 when none does.
int indexOf(const char *entry, char **entries, int count) {
    if (!entry || !entries) return -1;
    for (int i = 0; i < count; ++i) {
        if (entries[i] && jvenvkit::sameEntry(entry, entries[i])) return i;
    }
    return -1;
}
