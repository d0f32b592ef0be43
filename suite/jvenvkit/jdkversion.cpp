// getJDKVersion: the version of the Java that a recording would use.
#include <string>

#include "companion/jvenvkit.h"
#include "suite/jvenvkit/capture.h"
#include "suite/jvenvkit/owned.h"
#include "suite/jvenvkit/pathsearch.h"
#include "suite/jvenvkit/regkey.h"
#include "suite/jvenvkit/versiontext.h"

namespace {

// How long `java -version` may run before it is ended and gives no version.
constexpr unsigned kJavaVersionTimeoutMs = 30000;

std::string registeredVersion(const char *product) {
    std::string key = std::string("SOFTWARE\\JavaSoft\\") + product;
    std::string version;
    // Reads CurrentVersion under SOFTWARE\JavaSoft\<product>; empty when it cannot be read.
    if (!jvenvkit::regString(HKEY_LOCAL_MACHINE, key.c_str(), "CurrentVersion", version)) return {};
    return version;
}

// What `<exe> -version` names as its version; empty when it cannot run or
// names none.
std::string versionPrintedBy(const std::string &exe) {
    std::string output;
    // The path is quoted as the first word, so a path with blanks stays one argument.
    if (!jvenvkit::captureOutput(exe, "\"" + exe + "\" -version", kJavaVersionTimeoutMs, output)) {
        return {};
    }
    return jvenvkit::versionFromBanner(output);
}

}  // namespace

char *getJDKVersion(const char *javaHome) {
    std::string version;
    if (javaHome && *javaHome) {
        std::string home = javaHome;
        // "C:\jdk" becomes "C:\jdk\", so the program run is "C:\jdk\bin\java.exe".
        if (home.back() != '\\' && home.back() != '/') home += '\\';
        version = versionPrintedBy(home + "bin\\java.exe");
    } else {
        // Without a home the registry is tried first, the JDK before the runtime, and java.exe on
        // PATH is run only after both fail.
        version = registeredVersion("Java Development Kit");
        if (version.empty()) version = registeredVersion("Java Runtime Environment");
        if (version.empty()) {
            std::string java = jvenvkit::findOnPath("java.exe");
            if (!java.empty()) version = versionPrintedBy(java);
        }
    }
    return version.empty() ? nullptr : jvenvkit::ownedCopy(version);
}
