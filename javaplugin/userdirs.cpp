#include "javaplugin/userdirs.h"

#include <windows.h>
#include <shlobj.h>

#include "sink/log.h"

namespace {

typedef BOOL(WINAPI *GetProfilesDirectoryFn)(LPSTR, LPDWORD);

HMODULE g_userenv = nullptr;
GetProfilesDirectoryFn g_getProfilesDirectory = nullptr;

std::string userName() {
    std::string name(256, '\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(name.size());
        if (GetUserNameA(&name[0], &size)) {
            name.resize(size > 0 ? size - 1 : 0);  // size counts the terminator
            return name;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= name.size()) return {};
        name.assign(size, '\0');
    }
    return {};
}

bool profilesFolder(std::string &folder) {
    if (!g_userenv) g_userenv = LoadLibraryA("userenv.dll");
    if (g_userenv && !g_getProfilesDirectory) {
        g_getProfilesDirectory =
            reinterpret_cast<GetProfilesDirectoryFn>(
            reinterpret_cast<void *>(GetProcAddress(g_userenv, "GetProfilesDirectoryA")));
    }
    if (!g_userenv || !g_getProfilesDirectory) return false;
    std::string buffer(1024, '\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(buffer.size());
        if (g_getProfilesDirectory(&buffer[0], &size)) {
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
    if (n >= buffer.size()) {
        buffer.assign(n + 1, '\0');
        n = GetWindowsDirectoryA(&buffer[0], static_cast<UINT>(buffer.size()));
    }
    buffer.resize(n < buffer.size() ? n : 0);
    return buffer;
}

}  // namespace

std::string find_profile_java_dir() {
    std::string user = userName();
    std::string profiles;
    if (profilesFolder(profiles)) return profiles + "\\" + user + "\\.java\\";
    logTextIfOn("Failed to load or reference userenv.dll: " + systemErrorText(GetLastError()) + " ");
    return windowsFolder() + "\\Profiles\\" + user + "\\.java\\";
}

bool find_app_data_folder(std::string &folder) {
    char buffer[MAX_PATH + 1] = "";  // the size the platform call writes at most
    if (!SHGetSpecialFolderPathA(nullptr, buffer, CSIDL_APPDATA, FALSE) || !buffer[0]) return false;
    folder = buffer;
    return true;
}

std::string find_deployment_dir() {
    std::string appData;
    if (!find_app_data_folder(appData)) return {};
    return appData + "\\Sun\\Java\\Deployment\\";
}

void release_userenv() {
    if (g_userenv) FreeLibrary(g_userenv);
    g_userenv = nullptr;
    g_getProfilesDirectory = nullptr;
}
