// The boot-class-path option that puts the suite's support classes ahead of
// the VM's own (JDK 1.2 to 1.6, when the user gives no boot class path).
#pragma once
#include <string>

struct BootOptionChoice {
    bool loadParentFirst = false;    // Recorder setting LoadParentFirst is "1": the boot folder joins
    bool prependClasspath = false;   // host setting Java_Prepend_Classpath non-zero: %CLASSPATH% and
                                     // the extension files instead of the support classes
    bool localVendorClasses = false; // the srv folder joins
    bool javaOptions = false;        // the options go into _JAVA_OPTIONS: unquoted, no prefix
    std::string prefix;              // "-J" for the applet viewer, else empty
    std::string supportDir;          // supportClassesDir
    std::string extFiles;            // getExtFiles(), empty when it gave none
};

// The option with its trailing blanks: quoted forms end in one blank,
// unquoted ones (for _JAVA_OPTIONS, where quotes would stay in the value)
// in three. "%CLASSPATH%" stays in the text for envsubstitute to expand.
std::string bootClassPathOption(const BootOptionChoice &c);
