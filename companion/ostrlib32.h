/* ostrlib32.dll: operating-system queries and bounded string copy. */
#ifndef COMPANION_OSTRLIB32_H
#define COMPANION_OSTRLIB32_H
#ifdef __cplusplus
extern "C" {
#endif
#ifdef OSTRLIB32_BUILD
#define OSTR_API __declspec(dllexport)
#else
#define OSTR_API __declspec(dllimport)
#endif

/* Copies at most size - 1 characters and always terminates dst. */
OSTR_API char *os_strncpyz(char *dst, const char *src, int size);
/* 2 Windows 95 family, 3 Windows NT 4 and older, 17 Windows 2000,
   18 any later Windows. */
OSTR_API int os_get_current_os_type(void);
/* "major.minor.build", static text. */
OSTR_API const char *os_get_current_os_version(void);

#ifdef __cplusplus
}
#endif
#endif
