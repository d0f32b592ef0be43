// checkAppletParams: the applet viewer passes only options marked "-J" on to
// its VM, so every one of the user's applet VM parameters must carry that
// prefix.
#include "companion/jvenvkit.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// -7 when a parameter (a run of non-blank characters; blanks inside double
// quotes belong to the parameter) does not begin with "-J"; 0 otherwise,
// also for a null or blank text.
extern "C" JVK_API int checkAppletParams(const char *vmParams) {
    if (!vmParams) return 0;
    const char *p = vmParams;
    for (;;) {
        while (isBlank(*p)) ++p;
        if (!*p) return 0;
        if (p[0] != '-' || p[1] != 'J') return -7;
        bool quoted = false;
        for (; *p && (quoted || !isBlank(*p)); ++p) {
            if (*p == '"') quoted = !quoted;
        }
    }
}
