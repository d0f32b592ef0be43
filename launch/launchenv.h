// The process environment that the recorded application inherits: the
// variables classpath, _CLASSLOAD_HOOK and _JAVA_OPTIONS, set through the
// run-time library so that its own view and the process's agree.
#pragma once
#include <string>

// End of the start of a recording (after the launch): removes
// _CLASSLOAD_HOOK when jdkLevel is 0, _JAVA_OPTIONS when it is 1 to 5,
// nothing when it is undetermined.
void cleanUpLaunchEnvironment();

// The redirection of the application's output that a command line gets:
// ` > "<outputDir>\java_output.log" 2>&1` when the log level is above
// Detailed or the Recorder setting OutputRedirection is "1", else empty.
std::string outputRedirection();
