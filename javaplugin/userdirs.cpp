/*
 * Locates the user's Java folders. The profile .java folder comes from GetProfilesDirectoryA in
 * userenv.dll, loaded on demand, with a Windows-folder fallback. The deployment folder lies under
 * the application-data folder. The library and its entry point stay in file-level state between
 * calls until releaseUserenv clears both.
 */
#include "javaplugin/userdirs.h"

#include <windows.h>
#include <shlobj.h>

#include "sink/log.h"
#include "win/module.h"
#include "win/user.h"

namespace {

typedef BOOL(WINAPI *GetProfilesDirectoryFn)(LPSTR, LPDWORD);

win::Library g_userenv;
GetProfilesDirectoryFn g_getProfilesDirectory = nullptr;

bool profilesFolder(std::string &folder) {
    if (!g_userenv) g_userenv = win::Library("userenv.dll");
    if (g_userenv && !g_getProfilesDirectory) {
        g_getProfilesDirectory = g_userenv.procAddress<GetProfilesDirectoryFn>("GetProfilesDirectoryA");
    }
    if (!g_userenv || !g_getProfilesDirectory) return false;
    // The buffer starts at 1024 chars. On ERROR_INSUFFICIENT_BUFFER the call reports the size it
    // needs and the buffer grows to that, for up to four tries. A reported size no larger than the
    // buffer ends the attempts.
    std::string buffer(1024, '\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(buffer.size());
        if (g_getProfilesDirectory(&buffer[0], &size)) {
            // The call writes a terminated string, so the text is cut at its first NUL.
            buffer.resize(buffer.find('\0'));
            folder = buffer;
            return true;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= buffer.size()) return false;
        buffer.assign(size, '\0');
    }
    return false;
}

std::string windowsFolder() {
    std::string buffer(MAX_PATH, '\0');
    UINT n = GetWindowsDirectoryA(&buffer[0], static_cast<UINT>(buffer.size()));
    // A result not below the buffer size is the size needed, so one retry with a larger buffer
    // follows. If that retry still comes back too large, the folder text is empty.
    if (n >= buffer.size()) {
        buffer.assign(n + 1, '\0');
        n = GetWindowsDirectoryA(&buffer[0], static_cast<UINT>(buffer.size()));
    }
    buffer.resize(n < buffer.size() ? n : 0);
    return buffer;
}

}  // namespace

std::string findProfileJavaDir() {
    std::string user = win::userName();
    std::string profiles;
    if (profilesFolder(profiles)) return profiles + "\\" + user + "\\.java\\";
    logTextIfOn("Failed to load or reference userenv.dll: " + systemErrorText(GetLastError()) + " ");
    return windowsFolder() + "\\Profiles\\" + user + "\\.java\\";
}

bool findAppDataFolder(std::string &folder) {
    char buffer[MAX_PATH + 1] = "";  // the size the platform call writes at most
    if (!SHGetSpecialFolderPathA(nullptr, buffer, CSIDL_APPDATA, FALSE) || !buffer[0]) return false;
    folder = buffer;
    return true;
}

std::string findDeploymentDir() {
    std::string appData;
    if (!findAppDataFolder(appData)) return {};
    return appData + "\\Sun\\Java\\Deployment\\";
}

void releaseUserenv() {
    g_userenv.reset();
    g_getProfilesDirectory = nullptr;
}
