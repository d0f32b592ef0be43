// The Java Plug-in of the browsers, prepared so that its VM loads the
// recording hooks, and put back afterwards.
#pragma once
#include <string>

// Start of a recording for a browser or another executable (application
// types 2, 3 and 4), after the command line is built and before the launch.
// Finds the Java Plug-in family of the browser control (generation), then:
// family 1.1 gets _CLASSLOAD_HOOK=jvmtap in the environment; the later ones,
// outside hook-library mode, get the registry value "Java Runtime
// Parameters" (HKCU) merged with the agent, the boot-class-path option and
// the user's parameters; in hook-library mode they are left alone (return
// 1). Then the deployment properties of every 1.6 version, property files
// made for versions that lack one, the classic VM of 1.3 versions and, for
// the families after 1.1, the per-version property files (backups left by
// an interrupted recording are put back first).
// 1 when it ran to its end (or stopped early in hook-library mode); 0 when
// no Java Plug-in control is registered (nothing changed) or the classes
// folder cannot be obtained. The caller may ignore it.
int configureJavaPlugin(const std::string &vmParams, bool useLocalVendorClasses, bool hookLibraryMode);

// Stop of a recording, or a failed launch: puts back what the last
// preparation changed, once: the registry value (only when the preparation
// wrote it: the saved text, an empty value, or no value, and then the key
// levels the write created go again when empty), the backups of
// the profile property files and of the deployment properties. A second
// call, or a call after a stop that prepared nothing, changes nothing.
// Releases userenv.dll (loaded again when next needed).
void restoreJavaPlugin();
