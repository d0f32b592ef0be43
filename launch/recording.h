// The start and the stop of a recording, as the host asks for them.
#pragma once

// Prepares the environment, launches the application with the recording
// hooks (or waits for it, for a listener) and opens the log: 0, or -1.
int startRecording();
// Closes what the log name opened and undoes what the start changed. It
// neither ends nor waits for the application. 0, or -1.
int stopRecording();
