// The direct launch of the application (outside hook-library mode).
#pragma once

// Starts launchCommandLine in launchWorkingDir as a new process with its own
// console and this process's environment, after adding the suite's program
// folder to PATH (not undone). After a Netscape recording (useSpawnHook)
// the creation runs under spawnhook's interception with netshim.dll. The
// process is not waited for. 0 when it was created; else the failure is
// reported and the preparation undone (launch/launchfailure.h), and -1.
int launchProcess();
