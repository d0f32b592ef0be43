// The classic VM for a Java 1.3 runtime that lacks it.
#pragma once
#include <string>

// For a version text that contains "1.3": gives the runtime's home a
// bin\classic folder with the jvm.dll of an installed JDK 1.3. Plug-in mode:
// the home of the Java Plug-in `version` and the JDK of exactly that
// version; JRE mode: the registered JRE and the JDK registered as "1.3".
// A runtime that has bin\classic already is left alone. Failures are
// logged; nothing made is removed.
void provisionClassicVm(const std::string &version, bool pluginMode);
