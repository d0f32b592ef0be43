// The Java deployment properties of the 1.6 Java Plug-ins
// ("deployment.properties" of the deployment directory).
#pragma once
#include <string>

// The text after "deployment.javapi.jre.<version>.args=" while recording:
// " -agentlib:jvmtap -Xbootclasspath/p:" and the classes folder (short
// form) with ";", its srv folder when `useLocalVendorClasses`, its boot
// folder when LoadParentFirst is "1", a blank, all "\" turned into "/";
// then `vmParams` as given.
std::string deploymentArgs(const std::string &shortClasses, bool useLocalVendorClasses, bool loadParentFirst,
                            const std::string &vmParams);

// Writes the line of every registered Java Plug-in version that begins
// with "1.6." (HKLM "Software\JavaSoft\Java Plug-in"). A backup that an
// interrupted recording left is put back first, and the backup of the first
// edit is kept through the later ones, so that the restoration gives back
// the file as it was before the recording. 1 when a 1.6 version was found;
// 0 when none was, or there is no deployment directory or classes folder.
int configureDeploymentProperties(const std::string &vmParams, bool useLocalVendorClasses);

// A first backup still set aside by an interrupted edit goes back to its
// place as the deployment backup (before restoreDeploymentBackup).
void recoverHeldDeploymentBackup();
