// The JDK check: which Java a recording will run, and whether it can be
// recorded at all.
#pragma once

#include "launch/recstate.h"

// Result of classifying a version text: a JdkLevel, or kJdkRefused for the
// versions that cannot be recorded (1.1.5 and 1.1.6).
constexpr int kJdkRefused = -2;
int classifyJdkVersion(const char *version);

// Asks getJDKVersion(null) for the version text, keeps it as jdkVersionText
// and sets jdkLevel from it. Yields 0 when a level was set; -1 when there is
// no version (no message) or the version is refused (a message box, and
// jdkLevel keeps its value).
int checkJdkVersion();
