// sed.exe under Wine: runs the machine's GNU sed with this program's
// arguments, Windows paths among them turned into Unix paths, its standard
// input and output passed through, and returns sed's exit status. (On
// Windows the suite ships GNU sed itself as sed.exe.)
#include <windows.h>
#include <shellapi.h>

#include <cwctype>
#include <string>
#include <vector>

#include "suite/sedlaunch/unixrun.h"
#include "suite/sedlaunch/winepaths.h"

namespace {

// sed's own status for a serious problem.
constexpr int kFailure = 4;

// "C:\x", "C:/x" or "\\server\share".
bool isAbsoluteWindowsPath(const std::wstring &a) {
    if (a.size() >= 3 && std::iswalpha(a[0]) && a[1] == L':' && (a[2] == L'\\' || a[2] == L'/')) return true;
    return a.size() >= 2 && a[0] == L'\\' && a[1] == L'\\';
}

// An argument that names a file by a Windows path becomes its Unix name;
// expressions and options stay as they are. A relative path is converted
// only when it holds a backslash and names something that exists.
std::wstring unixArgument(const std::wstring &arg) {
    bool convert = isAbsoluteWindowsPath(arg) ||
                   (arg.find(L'\\') != std::wstring::npos && arg[0] != L'-' &&
                    GetFileAttributesW(arg.c_str()) != INVALID_FILE_ATTRIBUTES);
    if (!convert) return arg;
    std::wstring full = arg;
    wchar_t buf[4096];
    DWORD n = GetFullPathNameW(arg.c_str(), 4096, buf, nullptr);
    if (n > 0 && n < 4096) full.assign(buf, n);
    std::string name = sedlaunch::unixName(full);
    return name.empty() ? arg : sedlaunch::widen(name);
}

void complain(const char *text) {
    DWORD n = 0;
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err && err != INVALID_HANDLE_VALUE) WriteFile(err, text, lstrlenA(text), &n, nullptr);
}

}  // namespace

int main() {
    if (!sedlaunch::wineAvailable()) {
        complain("sed.exe: this launcher reaches the Unix sed only under Wine\n");
        return kFailure;
    }
    int count = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return kFailure;
    std::vector<std::wstring> args;
    for (int i = 1; i < count; ++i) args.push_back(unixArgument(argv[i]));
    LocalFree(argv);

    int code = sedlaunch::runUnixProgram(L"sed", args);
    if (code < 0) {
        complain("sed.exe: the Unix sed could not be run\n");
        return kFailure;
    }
    return code;
}
