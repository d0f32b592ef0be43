// prepareClassPath: the class path as the recorded VM gets it.
#include <cstddef>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/cpentries.h"
#include "suite/jvenvkit/envsubst.h"
#include "suite/jvenvkit/owned.h"

// Environment references expanded (the VM does not expand them), then each
// entry without blanks around it, quotes and separators at its end; empty
// entries dropped, and an entry that names the same place as an earlier one
// dropped (the VM would only ever look in the first). Joined with ";".
char *prepareClassPath(const char *classPath) {
    std::string expanded = jvenvkit::expandReferences(classPath ? classPath : "");
    std::vector<std::string> kept;
    for (const std::string &raw : jvenvkit::listEntries(expanded.c_str())) {
        std::string entry = jvenvkit::withoutTrailingSeparator(raw);
        bool seen = false;
        for (const std::string &k : kept) seen = seen || jvenvkit::sameEntry(k, entry);
        if (!seen) kept.push_back(entry);
    }
    return jvenvkit::ownedCopy(jvenvkit::joinEntries(kept));
}
