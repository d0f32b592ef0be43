/* brolist.dll: the web browsers installed on the machine. */
#ifndef COMPANION_BROLIST_H
#define COMPANION_BROLIST_H
#ifdef __cplusplus
extern "C" {
#endif
#ifdef BROLIST_BUILD
#define BROLIST_API __declspec(dllexport)
#else
#define BROLIST_API __declspec(dllimport)
#endif

/* A list of texts: `count` owned, NUL-terminated full program paths. */
typedef struct BrowserPathList {
    int count;
    char **paths;
} BrowserPathList;

/* Fills an empty list (count 0, paths null) with the full paths of the
   installed browsers' programs: for each known browser in the library's
   order, first the registered "App Paths" entries (current user, then local
   machine), then the usual install folders under the program-files folders.
   Only files that exist are listed, each once (paths compared without
   regard to case); a path is given as the registry or the folder scan spells
   it. Returns the number of paths, -1 when `list` is null or not empty. */
BROLIST_API int GetBrowserPathList(BrowserPathList *list);

/* Releases the texts of a list filled by GetBrowserPathList and leaves it
   empty. */
BROLIST_API void FreeBrowserPathList(BrowserPathList *list);

#ifdef __cplusplus
}
#endif
#endif
