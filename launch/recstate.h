// The recording state: what the start of a recording, its command line, its
// launch and its stop share. One module-wide record that lives as long as
// the library; the fields marked "per recording" are set afresh by every
// start, the others keep their value from one recording to the next.
// The description of the recorded VM for the script header is the plug-in
// state's VM version text, not a field of this record.
#pragma once
#include <windows.h>

#include <string>

#include "core/state.h"

// Class of the Java to be recorded.
enum JdkLevel {
    kJdkUndetermined = -1,
    kJdkOther = 0,  // recorded through the class-load hook variable
    kJdk12 = 1,
    kJdk13 = 2,
    kJdk14 = 3,
    kJdk15 = 4,
    kJdk16 = 5,
};

struct RecordingState {
    int jdkLevel = kJdkUndetermined;
    OptionalText jdkVersionText;       // what the last JDK check obtained
    OptionalText launchCommandLine;    // per recording; cleared at the end of the start
    OptionalText launchWorkingDir;     // per recording; cleared at stop
    std::string applicationParameters; // per recording: the parameters, for the log
    OptionalText supportClassesDir;    // set: the recording properties file exists
    OptionalText recordingClassPath;   // class path given to the recorded VM
    OptionalText savedClassPathEntry;  // "classpath=" + the value before the start
    OptionalText appletUrl;            // per recording; none: no AppletURL key
    bool useSpawnHook = false;         // once set, stays set for the process
    HWND hookWindow = nullptr;
};

RecordingState &recordingState();

// True when `level` names one of JDK 1.2 to 1.6.
inline bool isKnownJdk(int level) { return level >= kJdk12 && level <= kJdk16; }
