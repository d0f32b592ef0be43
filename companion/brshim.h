/* brshim.dll: the browser hook, a COM server that the plug-in registers
   before an Internet Explorer recording (loaded at run time by name). Its
   class is registered under HKEY_CLASSES_ROOT\CLSID and as a Browser Helper
   Object of Internet Explorer; the object takes the browser as its site. */
#ifndef COMPANION_BRSHIM_H
#define COMPANION_BRSHIM_H
#include <windows.h>
#ifdef __cplusplus
extern "C" {
#endif

/* The class of the browser hook. */
#define BRSHIM_CLSID_TEXT "{5B0E4C5A-3F1D-4E8B-9A7C-2D6E1F8A9B31}"
#define BRSHIM_DESCRIPTION "Quarrow browser hook"
#define BRSHIM_BHO_KEY "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects"

/* S_OK, or SELFREG_E_CLASS (negative) when a key cannot be written. */
typedef HRESULT(STDAPICALLTYPE *BrshimRegisterFn)(void);

#ifdef __cplusplus
}
#endif
#endif
