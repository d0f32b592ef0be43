#include "suite/jvmshim/shimreport.h"

#include <string>
#include <vector>

#include "win/handle.h"

namespace shim {
namespace {

std::string environmentValue(const char *name) {
    DWORD need = GetEnvironmentVariableA(name, nullptr, 0);
    if (need == 0) return std::string();
    std::vector<char> buf(need);
    DWORD n = GetEnvironmentVariableA(name, buf.data(), need);
    return n > 0 && n < need ? std::string(buf.data(), n) : std::string();
}

std::string programPath() {
    std::vector<char> buf(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return "?";
        if (n < buf.size()) return std::string(buf.data(), n);
        buf.resize(buf.size() * 2);
    }
}

}  // namespace

void reportLoaded(const char *library) {
    std::string file = environmentValue("QW_SHIM_REPORT");
    if (file.empty()) return;
    std::string line = std::string(library) + " loaded into " + programPath() + " (process " +
                       std::to_string(GetCurrentProcessId()) + ")\r\n";
    win::Handle out(CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return;
    DWORD written = 0;
    WriteFile(out.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace shim
