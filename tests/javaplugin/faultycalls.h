// Makes one file call of the property-file code fail for the time of a
// test, then puts the real calls back.
#pragma once
#include <windows.h>

#include <string>

#include "javaplugin/filecalls.h"

class FaultyCalls {
public:
    FaultyCalls();
    ~FaultyCalls();
    FaultyCalls(const FaultyCalls &) = delete;
    FaultyCalls &operator=(const FaultyCalls &) = delete;

    // Opening `path` fails with `error`.
    void failOpen(const std::string &path, DWORD error);
    // Every read fails with `error`.
    void failReads(DWORD error);
    // Every write fails with `error`.
    void failWrites(DWORD error);
    // Every write succeeds but writes only `fraction` of the bytes (0: none).
    void shortWrites(double fraction);
    // Before failing, the write opens `path` (reading, shared for reading
    // only) and holds it until the object goes: the backup can then be read
    // but not moved.
    void holdOpenOnWrite(const std::string &path);

private:
    PropertyFileCalls saved_;
};
