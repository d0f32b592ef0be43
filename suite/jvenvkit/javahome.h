// The Java that a command "java" of this process would run.
#pragma once
#include <string>

namespace jvenvkit {

// Folder of the first java.exe on PATH, without a separator at its end;
// empty when PATH holds none.
std::string javaExeDir();

// The folder of that Java's extension archives: <home>\jre\lib\ext when it
// exists (java.exe of a JDK's bin), else <home>\lib\ext, where <home> is the
// folder above java.exe's; when neither exists (no java.exe on PATH, or the
// copy in the system folder), <JRE home>\lib\ext of the registered runtime.
// Empty when that folder does not exist either.
std::string javaExtDir();

}  // namespace jvenvkit
