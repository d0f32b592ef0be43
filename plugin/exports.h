// The plug-in's exported interface as the host calls it. All functions are
// cdecl with C linkage except the page's dialog procedure (stdcall).
#pragma once
#include <windows.h>
#include <stdint.h>

extern "C" {

// The start-recording record: four texts, then four 32-bit integers.
struct StartRecInfo {
    char *application;
    char *workingDir;
    char *url;
    char *parameters;
    int32_t vendorType;
    int32_t vuserKind;
    int32_t autType;
    int32_t vendorClasses;
};

typedef int (*ProgressCallback)(int context, const char *text);

enum OptionId {
    OPT_OUTPUT_DIR = 0,
    OPT_SCRIPT_CONFIG_FILE = 13,
    OPT_LOG_NAME = 14,
    OPT_START_REC_INFO = 15,
    OPT_APPLICATION = 38,
    OPT_PARAMETERS = 39,
    OPT_WORKING_DIR = 40,
    OPT_AUT_TYPE = 41,
    OPT_URL = 42,
    OPT_VENDOR_TYPE = 43,
    OPT_VENDOR_CLASSES = 44,
    OPT_VUSER_KIND = 45,
};

enum InfoId {
    INFO_DESCRIPTION = 1,
    INFO_MAJOR_VERSION = 2,
    INFO_MINOR_VERSION = 3,
    INFO_BUILD_NUMBER = 4,
    INFO_LAST_ERROR = 6,
};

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
