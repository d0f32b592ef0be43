// The command line of a Java applet or application (application types 0
// and 1): the applet viewer or java.exe through a command interpreter, with
// the boot-class-path option, the agent and the user's VM parameters.
#pragma once
#include <string>

// Builds the command line into launchCommandLine (references such as
// %CLASSPATH% expanded from the environment, where classpath holds the
// recording class path) and sets appletUrl: the application text for an
// applet, empty for an application. Outside hook-library mode, for JDK 1.2
// to 1.6: the boot-class-path option (when useBootClassPath), or the check
// of the user's own -Xbootclasspath (warnings in the log); the agent option,
// or for any other JDK the variable _CLASSLOAD_HOOK; with the Recorder
// setting SetJavaOptions "1" the options go into _JAVA_OPTIONS instead of
// the command line. The checks of the VM parameters warn in the log (when
// logging). Call after prepareRecordingClassPath; the environment stays set
// until cleanUpLaunchEnvironment at the end of the start.
// Returns "applet" for type 0, "application" for type 1.
const char *buildJavaCommandLine(const std::string &vmParams, bool useBootClassPath, bool useLocalVendorClasses,
                                 bool hookLibraryMode);
