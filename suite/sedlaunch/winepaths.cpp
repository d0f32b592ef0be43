#include "suite/sedlaunch/winepaths.h"

#include <windows.h>

#include "win/module.h"

namespace sedlaunch {
namespace {

typedef char *(CDECL *UnixNameFn)(LPCWSTR);
typedef WCHAR *(CDECL *DosNameFn)(LPCSTR);

void *kernelFunction(const char *name) {
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return win::procAddress<void *>(kernel, name);
}

UnixNameFn unixNameFn() {
    static UnixNameFn fn = reinterpret_cast<UnixNameFn>(kernelFunction("wine_get_unix_file_name"));
    return fn;
}

DosNameFn dosNameFn() {
    static DosNameFn fn = reinterpret_cast<DosNameFn>(kernelFunction("wine_get_dos_file_name"));
    return fn;
}

}  // namespace

bool wineAvailable() { return unixNameFn() && dosNameFn(); }

std::string unixName(const std::wstring &windowsPath) {
    if (!unixNameFn()) return std::string();
    char *name = unixNameFn()(windowsPath.c_str());
    if (!name) return std::string();
    std::string out = name;
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

std::wstring windowsName(const std::string &unixPath) {
    if (!dosNameFn()) return std::wstring();
    WCHAR *name = dosNameFn()(unixPath.c_str());
    if (!name) return std::wstring();
    std::wstring out = name;
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

std::wstring widen(const std::string &utf8) {
    if (utf8.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], n);
    return out;
}

}  // namespace sedlaunch
