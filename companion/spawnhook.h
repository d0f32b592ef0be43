/* spawnhook.dll: interception of process creation, loaded at run time by
   name. While it is on, every CreateProcessA or CreateProcessW that a module
   of this process calls creates the process suspended, loads the named
   library into it, then lets it run. A program that is not a Windows
   program (under Wine: a program of the host system) has no process to load
   into; it is started all the same and counted as not injected. */
#ifndef COMPANION_SPAWNHOOK_H
#define COMPANION_SPAWNHOOK_H
#include <windows.h>
#ifdef __cplusplus
extern "C" {
#endif
#ifdef SPAWNHOOK_BUILD
#define SPAWNHOOK_API __declspec(dllexport)
#else
#define SPAWNHOOK_API __declspec(dllimport)
#endif

/* One intercepted creation. */
typedef struct SpawnhookSpawn {
    DWORD processId;  /* 0 when the system gave none */
    int created;      /* the creation succeeded */
    int injected;     /* the library was loaded into the new process */
    DWORD error;      /* why not, else 0 */
} SpawnhookSpawn;

/* Turns the interception on with `library` (a name looked for beside
   spawnhook.dll, then on the search path, or a full path); when it is on
   already, only the library changes. 0, or -1 when the library is not
   found or no import could be redirected. */
SPAWNHOOK_API int SpawnhookAddCreateProcessSpawnhook(const wchar_t *library);
/* Turns it off; 0, or -1 when it was not on. */
SPAWNHOOK_API int SpawnhookRemoveCreateProcessSpawnhook(void);
/* Creations intercepted since the library was loaded, and the last one
   (0, or -1 when there was none). */
SPAWNHOOK_API int SpawnhookGetSpawnCount(void);
SPAWNHOOK_API int SpawnhookGetLastSpawn(SpawnhookSpawn *out);

typedef int (*SpawnhookAddFn)(const wchar_t *library);
typedef int (*SpawnhookRemoveFn)(void);

#ifdef __cplusplus
}
#endif
#endif
