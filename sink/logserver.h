// Start and stop of the log server through which the hooks reach the
// message handler. The log-server library is loaded by name.
#pragma once

// Loads logsrv32.dll and takes its four functions: 1 when all are there,
// else 0; the secret and idle-time setters are taken when there. The
// library stays loaded.
int loadLogServerLibrary();

// Reads the recorder settings, creates the handler mutex, starts the
// threads that make the host's callbacks and starts the server on the first
// free port from 7000 to 7036, with a new secret of the recording
// (pluginState().logServerSecret) and the idle time of the settings.
void startLogServer();

// True from a successful start to the stop.
bool logServerRuns();

// Shuts the server down, forgets its secret, stops the host-callback
// threads, closes the handler mutex and drops the registry entries of the
// import, variable and callback sections.
void stopLogServer();

constexpr int kFirstLogServerPort = 7000;
constexpr int kLogServerPortCount = 37;
