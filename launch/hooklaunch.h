// The launch in hook-library mode: the suite's application launcher
// (autctl32) starts the application with the hook library jvmshim.dll.
#pragma once

// Names jvmshim.dll and the host settings file to the launcher
// (TrapFuncInit), creates the hook window (on failure "Failed to init." is
// printed and the launch goes on), hands the window over
// (CommunicationInit) and has launchCommandLine started in launchWorkingDir
// (LaunchAUT), whose result is returned. When the launcher cannot be loaded
// or LaunchAUT fails (negative), the failure is reported and the
// preparation undone as for a direct launch, and -1 is returned.
int launchThroughHookLibrary();
