// The plug-in's exported interface as the host calls it. All functions are
// cdecl with C linkage except the page's dialog procedure (stdcall). Each is
// defined in plugin/exports.cpp and forwards to a plain function.
#pragma once
#include <windows.h>

#include "core/hostapi.h"

extern "C" {

int Inspector_Initialize(void);
int Inspector_Shutdown(void);
int Inspector_SetVuserType(const char *type);
int Inspector_SetOption(int id, void *value);
int Inspector_GetOption(int id, void *out);
int Inspector_SetCustomOption(...);
int Inspector_RegisterProgressNotification(ProgressCallback callback, int context);
int Inspector_WriteMarker(char *text, int kind);
int Inspector_CodeGen(void);
int Inspector_GetFunctionFile(const char *section, char *name);
int Inspector_GetExtraFileList(char *buffer);
int Inspector_StartRecord(void);
int Inspector_StopRecord(void);
INT_PTR CALLBACK Inspector_StartRecDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
