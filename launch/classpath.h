// The class path of the recorded VM: it must lead to the suite's support
// classes (the class-path entry that holds protocol.hooks).
#pragma once

// Class-path preparation (start of a recording, after the VM parameters are
// known and before a command line is built):
//  - keeps the user's list of class-path entries up to date in the script
//    settings file (launch/cpupkeep.h), when that file exists and may be
//    written;
//  - sets savedClassPathEntry to "classpath=" + the variable's value now;
//  - forms the class path from the suite's classes folder and the host
//    setting Java_Env_ClassPath (prepareClassPath), finds the support
//    classes in it (supportClassesDir, in its short form when there is one),
//    puts the srv folder in front when useLocalVendorClasses, takes a JDK
//    1.1 classes.zip out when useBootClassPath, logs what
//    checkClasspathEntries finds (when logging);
//  - sets recordingClassPath and the variable classpath to it.
// 0 on success. -1 without a classes folder ("Error : Cannot get QW classes
// dir." in the log) or without the support classes (a message box); the
// variable classpath is then unchanged.
int prepareRecordingClassPath(bool useLocalVendorClasses, bool useBootClassPath);

// Stop of a recording: when savedClassPathEntry is set, puts it back into
// the environment (an empty value removes classpath) and clears it, so that
// a later stop without a start changes nothing.
void restoreClassPathVariable();
