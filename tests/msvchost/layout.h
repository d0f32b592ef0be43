/* The layouts that cross the plug-in's border, as the compiler that includes
   this file lays them out: each line "Type.field offset" or "Type size".
   Compiled into the MSVC-mode host and into layoutprobe.exe (the DLL's own
   compiler), whose outputs must be the same. */
#ifndef MSVCHOST_LAYOUT_H
#define MSVCHOST_LAYOUT_H
#include <stddef.h>

#include "companion/logsrv32.h"
#include "core/hostapi.h"

#define BORDER_SIZES(X) X(StartRecInfo) X(RecorderMessage) X(ProgressCallback) X(RecorderCallback)
#define BORDER_FIELDS(X)                                                                                   \
    X(StartRecInfo, application) X(StartRecInfo, workingDir) X(StartRecInfo, url)                        \
    X(StartRecInfo, parameters) X(StartRecInfo, vendorType) X(StartRecInfo, vuserKind)                   \
    X(StartRecInfo, autType) X(StartRecInfo, vendorClasses)                                              \
    X(RecorderMessage, type) X(RecorderMessage, count) X(RecorderMessage, args)

/* Calls line(name, value) once per size and field offset. */
static inline void borderLayout(void (*line)(const char *name, unsigned value)) {
#define BORDER_SIZE(T) line(#T, (unsigned)sizeof(T));
#define BORDER_FIELD(T, f) line(#T "." #f, (unsigned)offsetof(T, f));
    BORDER_SIZES(BORDER_SIZE)
    BORDER_FIELDS(BORDER_FIELD)
#undef BORDER_SIZE
#undef BORDER_FIELD
}

#endif
