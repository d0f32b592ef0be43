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

/* Class paths and the environment (docs/companion-checks.md). Entries of a
   ";"-separated list are taken without blanks around them and without
   double quotes; empty entries are skipped; two entries name the same place
   when they match without regard to case, "/" as "\" and separators at the
   end (or in their long forms). */
/* Owned: environment references expanded, entries cleaned, later entries
   naming the same place as an earlier one dropped, joined with ";". */
JVK_API char *prepareClassPath(const char *classPath);
/* Owned: each %NAME% naming a set variable replaced by its value, in one
   pass; any other "%" kept as it is. */
JVK_API char *envsubstitute(const char *text);
/* Owned: the first entry that is a folder holding the file `name`; or null. */
JVK_API char *locateFileInClasspath(const char *name, const char *classPath);
/* Owned: the .jar and .zip files of the extension folder of the Java on
   PATH (else of the registered JRE), full paths joined with ";"; or null. */
JVK_API char *getExtFiles(void);
JVK_API char *getJREDirFromRegistry(void);                      /* owned or null: JavaHome of the
                                                                    JRE's CurrentVersion */
/* Owned: folder of the first java.exe on PATH (no separator at its end); or null. */
JVK_API char *getJavaExeDirFromPath(void);
JVK_API void  addToPath(const char *dir);
/* Owned copies of the list's entries into entries[0..maxEntries-1]; their number. */
JVK_API int   parsePath(const char *list, char **entries, int maxEntries);
/* Position of the first of `count` entries naming the same place as `entry`; -1 when none. */
JVK_API int   indexOf(const char *entry, char **entries, int count);
/* Removes every entry whose file name is classes.zip; rewrites the text in place. */
JVK_API void  checkRemoveClassesZip(char *classPath);

/* Checks of the user's own class path and VM parameters: 0 when nothing is
   wrong, else a code from -7 to -1; `report` (reportSize bytes, always
   terminated, cut when it does not fit) names the offending entries.
   checkClasspathEntries: -1 missing full-path entries, -2 (jdkIsZero 0 only)
   a JDK 1.1 classes.zip. checkMinusCP: -6 for a -cp or -classpath.
   checkXbootClasspath: -5 no option, -1 malformed, -2 unquoted path with a
   blank, -6 missing entries (the report lists them), -3 a replacing option
   without rt.jar, -4 without the suite's classes folder. checkAppletParams:
   -7 for a parameter without "-J". */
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
