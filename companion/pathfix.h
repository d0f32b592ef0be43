/* pathfix.dll: full paths of the suite's files. */
#ifndef COMPANION_PATHFIX_H
#define COMPANION_PATHFIX_H
#ifdef __cplusplus
extern "C" {
#endif
#ifdef PATHFIX_BUILD
#define PATHFIX_API __declspec(dllexport)
#else
#define PATHFIX_API __declspec(dllimport)
#endif

#define PATHFIX_CONFIG_FILE 1   /* a file of <root>\config */
#define PATHFIX_BUFFER_SIZE 260

/* GetFullPath(PATHFIX_CONFIG_FILE, 0, "mivett.ini", buffer) writes
   "<root>\config\mivett.ini" into buffer (PATHFIX_BUFFER_SIZE bytes).
   Returns 0 on success, -1 when the root is unknown, the kind is unknown
   or the path does not fit (buffer then holds the empty text). */
PATHFIX_API int GetFullPath(int kind, int flags, const char *name, char *buffer);

#ifdef __cplusplus
}
#endif
#endif
