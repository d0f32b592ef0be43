/* autctl32.dll: the suite's application launcher. The plug-in names the
   hook library and the host settings file, hands over its hidden window,
   and has the application launched; the launcher creates the process,
   loads the hook library into it and lets it run. */
#ifndef COMPANION_AUTCTL32_H
#define COMPANION_AUTCTL32_H
#include <windows.h>
#ifdef __cplusplus
extern "C" {
#endif
#ifdef AUTCTL32_BUILD
#define AUTCTL_API __declspec(dllexport)
#else
#define AUTCTL_API __declspec(dllimport)
#endif

/* The hook library (a name looked for beside autctl32.dll, then on the
   search path, or a full path) and the host settings file for the launches
   that follow. 0, or -1 when the library is not found (launches then load
   none). */
AUTCTL_API int TrapFuncInit(const char *hookLibrary, const char *settingsFile, int flags);
/* The window told of each launch (null: none). 1 when it is a window, else 0. */
AUTCTL_API int CommunicationInit(HWND window);
/* Starts the command line in its own console, in workingDir (empty or
   null: the current folder), with the hook library loaded into it, and
   posts the registered message "QwAutLaunched" (process id, 1 when the
   library was loaded) to the window. 0 when the process was created, else
   -1 with the system's error as the last error. */
AUTCTL_API int LaunchAUT(const char *commandLine, const char *workingDir);

/* The last launch. */
typedef struct AutLaunchInfo {
    DWORD processId;  /* 0 when the system gave none (a program of the host system under Wine) */
    int created;
    int injected;     /* the hook library was loaded into it */
    DWORD error;      /* why not, else 0 */
} AutLaunchInfo;
/* 0, or -1 when nothing was launched yet. */
AUTCTL_API int AutctlGetLastLaunch(AutLaunchInfo *out);

typedef int (*TrapFuncInitFn)(const char *, const char *, int);
typedef int (*CommunicationInitFn)(HWND);
typedef int (*LaunchAUTFn)(const char *, const char *);

#ifdef __cplusplus
}
#endif
#endif
