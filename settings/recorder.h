// The recorder settings that govern think time and method splitting.
#pragma once

struct RecorderSettings {
    bool thinkTimeOn = true;
    int maxMethodLength = 3000;
};

RecorderSettings &recorderSettings();
// Reads "RecordThinkTime", "UseQwApi" and "MaxLengthOfMethod" of the section
// "Recorder" of the suite's jprops.ini. False when the suite's root is not
// known: the settings then take their defaults.
bool readRecorderSettings();
