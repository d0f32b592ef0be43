// The exported entry points: each forwards to the plain function that does
// the work.
#include "plugin/exports.h"

#include "codegen/codegen.h"
#include "dialog/page.h"
#include "launch/recording.h"
#include "sink/markers.h"
#include "sink/options.h"
#include "sink/session.h"

extern "C" {

// Each wrapper hands the host the plain function's return value unchanged.
int Inspector_Initialize(void) { return initializePlugin(); }
int Inspector_Shutdown(void) { return shutdownPlugin(); }
int Inspector_SetVuserType(const char *type) { return setVuserType(type); }
int Inspector_SetOption(int id, void *value) { return setOption(id, value); }
int Inspector_GetOption(int id, void *out) { return getOption(id, out); }
// Accepts any arguments, ignores them and reports 0.
int Inspector_SetCustomOption(...) { return 0; }
int Inspector_RegisterProgressNotification(ProgressCallback callback, int context) {
    return registerProgressNotification(callback, context);
}
int Inspector_WriteMarker(char *text, int kind) { return writeMarker(text, kind); }
// Script generation, function-file lookup and extra-file listing go to the codegen namespace. The
// host's buffers are passed straight through.
int Inspector_CodeGen(void) { return codegen::generateScript(); }
int Inspector_GetFunctionFile(const char *section, char *name) { return codegen::functionFile(section, name); }
int Inspector_GetExtraFileList(char *buffer) { return codegen::extraFileList(buffer); }
int Inspector_StartRecord(void) { return startRecording(); }
int Inspector_StopRecord(void) { return stopRecording(); }
// The dialog procedure uses the Windows callback convention and returns the page's result as
// INT_PTR.
INT_PTR CALLBACK Inspector_StartRecDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return dialog::startRecordingPage(dialog, message, wParam, lParam);
}

}  // extern "C"
