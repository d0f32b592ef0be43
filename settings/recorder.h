// The recorder settings that govern think time and method splitting.
#pragma once

struct RecorderSettings {
    bool thinkTimeOn = true;
    int maxMethodLength = 3000;
    // "AuthenticateHooks" = 1: the log server serves only connections that
    // present the recording's secret first (default 0: every hook is served).
    bool authenticateHooks = false;
    // "HookIdleTimeout": seconds after which the log server closes a
    // connection that sends nothing (default 60; 0 keeps them open).
    int hookIdleSeconds = 60;
};

RecorderSettings &recorderSettings();
// Reads "RecordThinkTime", "UseQwApi", "MaxLengthOfMethod",
// "AuthenticateHooks" and "HookIdleTimeout" of the section "Recorder" of the
// suite's jprops.ini. False when the suite's root is not known: the settings
// then take their defaults.
bool readRecorderSettings();
