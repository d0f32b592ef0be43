// The host calls that set or report the plug-in state (the exported
// Inspector_Initialize, _Shutdown, _SetVuserType, _GetOption and
// _RegisterProgressNotification forward here).
#pragma once
#include "core/hostapi.h"

// Loads the log-server library (once it failed, it is not tried again).
int initializePlugin();
// Forgets the output directory, the log name and the script settings file.
int shutdownPlugin();
// "...Rmi..." gives VuserRmi, "...Jacada..." VuserJacada, anything else
// VuserJava. Returns 1.
int setVuserType(const char *type);
// Writes the answer for an InfoId into `out`: 0, or -1 for any other id.
int getOption(int id, void *out);
int registerProgressNotification(ProgressCallback callback, int context);
