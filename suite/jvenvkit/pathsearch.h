// Programs found through the PATH variable.
#pragma once
#include <string>

namespace jvenvkit {

// Full path of the first `<entry>\<fileName>` that is a file, for the
// entries of the process's PATH in order (quotes around an entry dropped);
// empty when none holds it.
std::string findOnPath(const char *fileName);

}  // namespace jvenvkit
