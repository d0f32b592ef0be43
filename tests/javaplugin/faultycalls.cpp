/*
 * Replaces the create, read and write entries of propertyFileCalls() with wrappers that fail on
 * request, and puts the saved table back when the object is destroyed. All three wrappers read one
 * file-scope Faults record. The constructor and destructor reset that record and the setters fill
 * it, so two live objects would share and reset the same settings. Calls that no fault applies to
 * pass straight to CreateFileA, ReadFile and WriteFile.
 */
#include "tests/javaplugin/faultycalls.h"

namespace {

struct Faults {
    std::string openPath;
    DWORD openError = 0;
    DWORD readError = 0;
    DWORD writeError = 0;
    bool shortWrite = false;
    // The requested size is multiplied by this fraction and truncated. A 10-byte write at 0.5
    // writes 5 bytes; at 0.05 it writes none yet reports success.
    double fraction = 0;
    std::string holdPath;
    // Opened on the first write after holdOpenOnWrite and kept open until the destructor closes
    // it.
    HANDLE held = INVALID_HANDLE_VALUE;
};
Faults g_faults;

HANDLE WINAPI faultyCreate(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disposition,
                           DWORD flags, HANDLE tmpl) {
    // lstrcmpiA compares case-insensitively, so the failing path need not match the caller's
    // letter case.
    if (!g_faults.openPath.empty() && lstrcmpiA(path, g_faults.openPath.c_str()) == 0) {
        SetLastError(g_faults.openError);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileA(path, access, share, sa, disposition, flags, tmpl);
}

BOOL WINAPI faultyRead(HANDLE file, LPVOID buffer, DWORD size, LPDWORD got, LPOVERLAPPED ov) {
    if (g_faults.readError) {
        if (got) *got = 0;
        SetLastError(g_faults.readError);
        return FALSE;
    }
    return ReadFile(file, buffer, size, got, ov);
}

BOOL WINAPI faultyWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED ov) {
    // The hold is opened before any write fault applies, and only while held is invalid. If
    // CreateFileA fails, the next write tries again.
    if (!g_faults.holdPath.empty() && g_faults.held == INVALID_HANDLE_VALUE) {
        g_faults.held = CreateFileA(g_faults.holdPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    }
    if (g_faults.writeError) {
        if (written) *written = 0;
        SetLastError(g_faults.writeError);
        return FALSE;
    }
    if (g_faults.shortWrite) {
        DWORD part = static_cast<DWORD>(size * g_faults.fraction);
        if (part == 0) {
            *written = 0;
            return TRUE;
        }
        return WriteFile(file, data, part, written, ov);
    }
    return WriteFile(file, data, size, written, ov);
}

}  // namespace

// saved_ copies the real calls before they are overwritten.
FaultyCalls::FaultyCalls() : saved_(propertyFileCalls()) {
    g_faults = Faults();
    propertyFileCalls().createFile = faultyCreate;
    propertyFileCalls().readFile = faultyRead;
    propertyFileCalls().writeFile = faultyWrite;
}

FaultyCalls::~FaultyCalls() {
    // The real calls go back before the held handle is closed and the record is cleared.
    propertyFileCalls() = saved_;
    if (g_faults.held != INVALID_HANDLE_VALUE) CloseHandle(g_faults.held);
    g_faults = Faults();
}

void FaultyCalls::failOpen(const std::string &path, DWORD error) {
    g_faults.openPath = path;
    g_faults.openError = error;
}
void FaultyCalls::failReads(DWORD error) { g_faults.readError = error; }
void FaultyCalls::failWrites(DWORD error) { g_faults.writeError = error; }
void FaultyCalls::shortWrites(double fraction) {
    g_faults.shortWrite = true;
    g_faults.fraction = fraction;
}
void FaultyCalls::holdOpenOnWrite(const std::string &path) { g_faults.holdPath = path; }
