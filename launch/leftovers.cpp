/*
 * Keeps one named mutex per support classes folder for as long as this process records from it.
 * g_claim and g_claimName hold the handle and its name, and claiming a different folder releases
 * the old one first. Only the process that creates the mutex deletes the jrecord files a gone
 * recording left.
 */
#include "launch/leftovers.h"

#include <windows.h>

#include <vector>

#include "launch/recstate.h"
#include "sink/log.h"
#include "win/files.h"
#include "win/handle.h"

namespace {

win::Handle g_claim;
std::string g_claimName;

// Up to four calls. When the buffer is too short, GetLongPathNameA returns the size needed
// including the terminator, for example 300 for a 260-byte buffer, so the buffer grows to 301 and
// the call repeats. A failing call yields the path unchanged.
std::string longForm(const std::string &path) {
    std::vector<char> buf(MAX_PATH);
    for (int i = 0; i < 4; ++i) {
        DWORD n = GetLongPathNameA(path.c_str(), buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return path;
        if (n < buf.size()) return std::string(buf.data(), n);
        buf.resize(n + 1);
    }
    return path;
}

}  // namespace

std::string recordingClaimName(const std::string &folder) {
    return win::folderObjectName("mivjava-recording", longForm(folder));
}

void claimSupportClassesFolder() {
    const RecordingState &rs = recordingState();
    if (!rs.supportClassesDir.set) return;
    const std::string &folder = rs.supportClassesDir.text;
    const std::string name = recordingClaimName(folder);
    if (g_claim && name == g_claimName) return;
    releaseSupportClassesFolder();
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (!mutex) return;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        logText("Warning: another recording runs from " + folder + ": its jrecord.ini and jrecord.key are its own\n");
        return;
    }
    g_claim.reset(mutex);
    g_claimName = name;
    std::string removed;
    for (const char *file : {"jrecord.ini", "jrecord.key"}) {
        const std::string path = win::joinPath(folder, file);
        if (win::pathExists(path) && DeleteFileA(path.c_str())) removed += removed.empty() ? file : std::string(" and ") + file;
    }
    if (!removed.empty()) {
        logText("Removed " + removed + " of " + folder + ", left by a recording that ended without its stop\n");
    }
}

void releaseSupportClassesFolder() {
    g_claim.reset();
    g_claimName.clear();
}
