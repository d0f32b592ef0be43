/* jvenvkit.dll: the suite's Java-environment library, linked by import.
   Texts are narrow and NUL-terminated; an "owned" result is released by the
   caller with free(). */
#ifndef COMPANION_JVENVKIT_H
#define COMPANION_JVENVKIT_H
#include <windows.h>
#ifdef __cplusplus
extern "C" {
#endif

#ifdef JVENVKIT_BUILD
#define JVK_API __declspec(dllexport)
#else
#define JVK_API __declspec(dllimport)
#endif

/* The suite's folders, owned; null on failure. The root is the folder above
   the one holding jvenvkit.dll, or the folder named by the environment
   variable QW_ROOT, and ends in a backslash (so that both root + "dat\x"
   and root + "\dat\x" resolve); bin and classes end without one. */
JVK_API char *getQwRootDir(void);
JVK_API char *getQwBinDir(void);      /* <root>\bin */
JVK_API char *getQwClassesDir(void);  /* <root>\classes */
/* The suite's temporary folder <root>tmp, else the system's (not owned;
   valid for the life of the process). */
JVK_API const char *getTmpDir(void);

/* Reads `key` of `section` of the suite's property file <root>\dat\<file>
   into buf (size bytes, always terminated); `def` when the key is missing.
   Returns the length of the text in buf. */
JVK_API int getJpropsValue(const char *file, const char *section, const char *key,
                           const char *def, char *buf, int size);

/* Owned version text of the Java to be recorded; null when none is found.
   javaHome null: the CurrentVersion of the registered Java Development Kit,
   else of the Java Runtime Environment (HKLM\SOFTWARE\JavaSoft), else the
   version that `java -version` of the first java.exe on PATH prints.
   javaHome set: the version that <javaHome>\bin\java.exe -version prints. */
JVK_API char *getJDKVersion(const char *javaHome);

/* Class paths and the environment. */
JVK_API char *prepareClassPath(const char *classPath);          /* owned */
JVK_API char *envsubstitute(const char *text);                  /* owned, %NAME% expanded */
JVK_API char *locateFileInClasspath(const char *name, const char *classPath); /* owned or null */
JVK_API char *getExtFiles(void);                                /* owned or null */
JVK_API char *getJREDirFromRegistry(void);                      /* owned or null: JavaHome of the
                                                                    JRE's CurrentVersion */
JVK_API char *getJavaExeDirFromPath(void);                      /* owned or null */
JVK_API void  addToPath(const char *dir);
JVK_API int   parsePath(const char *list, char **entries, int maxEntries); /* entries owned */
JVK_API int   indexOf(const char *entry, char **entries, int count);
JVK_API void  checkRemoveClassesZip(char *classPath);           /* edits in place */

/* Checks of the user's own class path and VM parameters: 0 when nothing is
   wrong, else a code from -7 to -1; `report` (reportSize bytes) names the
   offending entries. */
JVK_API int checkClasspathEntries(const char *classPath, int jdkIsZero, char *report, int reportSize);
JVK_API int checkMinusCP(const char *vmParams, int jdkIsZero, char *report, int reportSize);
JVK_API int checkXbootClasspath(const char *vmParams, char *report, int reportSize);
JVK_API int checkAppletParams(const char *vmParams);

/* Files and commands. */
/* backup(1, path): copies the file to "<path>.bak" (replacing an older
   copy); 0 on success, -1 when the file cannot be copied or mode is not 1. */
JVK_API int backup(int mode, const char *path);
JVK_API int RunDosEmulator(const char *outputFile, const char *command, const char *workingDir);

/* Errors: a message box with the system's text for `code` (-1: the last
   error); the system's text for a code (owned). */
JVK_API void  showSystemError(const char *title, const char *text, int code);
JVK_API char *getFormatErrorStr(int code);

/* Registry: non-zero on success. A value name null or "" is the key's
   default value; string values (REG_SZ, REG_EXPAND_SZ unexpanded) only.
   The buffer forms succeed only when the whole text fits `size` bytes with
   its terminator (else 0 and an empty buffer): a caller that must not lose
   a long value uses the owned forms, which give it whole (null: missing).
   set_reg_value creates the key when missing and writes `length`
   characters (negative: all) as a REG_SZ. */
JVK_API int get_reg_value(HKEY root, const char *key, const char *valueName, char *buffer, int size);
JVK_API char *get_reg_text(HKEY root, const char *key, const char *valueName);   /* owned or null */
JVK_API int set_reg_value(HKEY root, const char *key, const char *valueName, const char *value, int length);
JVK_API int delete_reg_value(HKEY root, const char *key, const char *valueName);
JVK_API int get_reg_subkeys(HKEY root, const char *key, char *buffer, int size); /* ";"-separated */
JVK_API char *get_reg_subkey_text(HKEY root, const char *key);  /* owned, ";"-separated, or null */

/* Odds and ends. */
JVK_API char *string_tolower(char *text);   /* in place; returns text */
JVK_API int   isFennickInstalled(void);
JVK_API int   getProductName(char *buf, int size);

#ifdef __cplusplus
}
#endif
#endif
