/* logsrv32.dll: the log server through which the recording hooks reach the
   plug-in. Loaded by name at run time; these are the shapes of its exports. */
#ifndef COMPANION_LOGSRV32_H
#define COMPANION_LOGSRV32_H
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif

typedef struct RecorderMessage {
    char  *type;   /* message type keyword */
    short  count;  /* number of arguments */
    char **args;   /* count argument texts */
} RecorderMessage;

/* Called once per message. The callback writes its reply into `reply`
   (LOGSRV_REPLY_CAPACITY bytes) and its length into *replyLength. */
typedef int (*RecorderCallback)(RecorderMessage *message, char *reply, int *replyLength);

#define LOGSRV_REPLY_CAPACITY 1024

/* A handle, or a code from -9 to -1 when the port cannot be used. */
typedef intptr_t (*launchLogServer_t)(int port, RecorderCallback callback);
typedef const char *(*getLogServerAddr_t)(intptr_t handle);
typedef int (*getLogServerPort_t)(intptr_t handle);
typedef void (*shutdownLogServer_t)(intptr_t handle);

#ifdef LOGSRV32_BUILD
__declspec(dllexport) intptr_t    launchLogServer(int port, RecorderCallback callback);
__declspec(dllexport) const char *getLogServerAddr(intptr_t handle);
__declspec(dllexport) int         getLogServerPort(intptr_t handle);
__declspec(dllexport) void        shutdownLogServer(intptr_t handle);
#endif

#ifdef __cplusplus
}
#endif
#endif
