// The host's callbacks that the hooks' messages cause: the progress
// notification after a recorded item and the warning box of a MESSAGE.
// They are made on two threads of the plug-in's own, never on the log
// server's threads and never under a lock, so a host that takes its time in
// a callback, or a box left open, holds up neither the hooks nor the stop.
#pragma once

// Starts the two threads (the log server's start); a running pair is
// stopped first.
void startHostCalls();
// Lets queued calls reach the host for a short, bounded while (one second
// in all), then drops what still waits and tells the threads to end. Waits for no call that the
// host is still in: that thread ends when the host lets it go.
void stopHostCalls();

// `count` empty progress texts for the host, one call each. Dropped when no
// threads run.
void queueProgress(unsigned long count = 1);
// A warning box with `text`. False when it was dropped (no threads run, or
// too many boxes wait already).
bool queueWarningBox(const char *text);

// Tests: true once nothing waits and no call runs, within `milliseconds`.
bool waitHostCallsIdle(unsigned milliseconds);
// Tests: shows a box in place of win::messageBox (null: win::messageBox).
using BoxShower = int (*)(const char *text, const char *caption, unsigned style);
void setBoxShowerForTests(BoxShower shower);
