// What a launch that did not start the application leaves behind: nothing
// of the recording's preparation.
#pragma once

// Shows "Failed to launch application: ..." with launchCommandLine and the
// system's error (showSystemError, titled `title`; the last error must still
// be the launch's), then stops the log server (when the log-server library
// is available), puts the Java Plug-in back (when it was prepared) and
// deletes the recording properties file. The sections stay open until the
// stop.
void reportFailedLaunch(const char *title);
