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

/* Largest request payload in bytes; a longer frame closes its connection. */
#define LOGSRV_MAX_FRAME 1048576
/* Connections served at once; a further one is closed as soon as accepted. */
#define LOGSRV_MAX_CONNECTIONS 256

/* Results of launchLogServer that are not a handle. */
#define LOGSRV_ERR_PORT_IN_USE  (-1) /* port taken by another socket, or access denied */
#define LOGSRV_ERR_WINSOCK      (-2) /* Winsock could not be started */
#define LOGSRV_ERR_BAD_ARGUMENT (-3) /* port outside 0..65535 or null callback */
#define LOGSRV_ERR_SOCKET       (-4) /* no socket could be created */
#define LOGSRV_ERR_BIND         (-5) /* bind failed for another reason than -1 */
#define LOGSRV_ERR_LISTEN       (-6) /* listen failed */
#define LOGSRV_ERR_RESOURCES    (-7) /* out of memory, events or threads */
/* -8 and -9 are kept for later codes: every result from LOGSRV_ERR_LOWEST
   to LOGSRV_ERR_PORT_IN_USE is an error, not a handle. */
#define LOGSRV_ERR_LOWEST       (-9)

/* A handle, or a code from LOGSRV_ERR_LOWEST to -1 when the port cannot be used (the
   LOGSRV_ERR_ codes above). Port 0 takes any free port of the machine;
   getLogServerPort then tells which. */
typedef intptr_t (*launchLogServer_t)(int port, RecorderCallback callback);
typedef const char *(*getLogServerAddr_t)(intptr_t handle);
typedef int (*getLogServerPort_t)(intptr_t handle);
typedef void (*shutdownLogServer_t)(intptr_t handle);

/* The recording's secret. Once set, a first request "AUTH" whose one
   argument is the secret is answered "OK" and not given to the callback.
   With `required` non-zero, a connection whose first request is not that
   AUTH is closed without a reply and without calling the callback. Without
   a secret set, any AUTH is answered "OK" and not given to the callback. A
   null secret clears it. 0 on success, -1 for an unknown handle. */
typedef int (*setLogServerSecret_t)(intptr_t handle, const char *secret, int required);

/* A connection that has sent nothing for `milliseconds` is closed (60,000
   until set; 0 or less keeps idle connections open). 0 on success, -1 for an
   unknown handle. */
typedef int (*setLogServerIdleTimeout_t)(intptr_t handle, int milliseconds);

#ifdef LOGSRV32_BUILD
__declspec(dllexport) intptr_t    launchLogServer(int port, RecorderCallback callback);
__declspec(dllexport) const char *getLogServerAddr(intptr_t handle);
__declspec(dllexport) int         getLogServerPort(intptr_t handle);
__declspec(dllexport) void        shutdownLogServer(intptr_t handle);
__declspec(dllexport) int         setLogServerSecret(intptr_t handle, const char *secret, int required);
__declspec(dllexport) int         setLogServerIdleTimeout(intptr_t handle, int milliseconds);
#endif

#ifdef __cplusplus
}
#endif
#endif
