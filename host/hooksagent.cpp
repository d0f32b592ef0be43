#include "host/hooksagent.h"

#include <windows.h>

#include <cstdlib>

#include "companion/jvenvkit.h"

namespace host {
namespace {

// Under Wine the VM is a program of the host system: its paths are the host
// system's. Wine's kernel32 maps a Windows path with wine_get_unix_file_name
// (absent on Windows, where the path stays as it is).
std::string vmPath(const std::string &windowsPath) {
    using ToUnix = char *(__cdecl *)(const wchar_t *);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto toUnix = kernel ? reinterpret_cast<ToUnix>(reinterpret_cast<void *>(
                               GetProcAddress(kernel, "wine_get_unix_file_name")))
                         : nullptr;
    if (!toUnix) return windowsPath;
    int n = MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, nullptr, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, &wide[0], n);
    char *unix = toUnix(wide.c_str());
    if (!unix) return windowsPath;
    std::string path(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return path;
}

}  // namespace

bool namesJavaAgent(const std::string &vmParams) {
    return vmParams.find("-javaagent:") != std::string::npos || vmParams.find("-agentlib:") != std::string::npos ||
           vmParams.find("-agentpath:") != std::string::npos;
}

std::string hooksAgentOption() {
    char *classes = getQwClassesDir();
    if (!classes) return std::string();
    std::string jar = std::string(classes) + "\\qwhooks.jar";
    std::free(classes);
    std::string option = "-javaagent:" + vmPath(jar);
    if (option.find(' ') != std::string::npos) option = "\"" + option + "\"";
    return option;
}

}  // namespace host
