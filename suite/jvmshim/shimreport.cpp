/*
 * Appends one line per load to the file named by QW_SHIM_REPORT, creating the file when it is
 * missing; with the variable unset or empty, nothing happens. The line names the library, the
 * program path ("?" when none is found) and the process id.
 */
#include "suite/jvmshim/shimreport.h"

#include <string>

#include "win/env.h"
#include "win/handle.h"
#include "win/module.h"

namespace shim {
namespace {

std::string programPath() {
    std::string path = win::modulePath(nullptr);
    return path.empty() ? "?" : path;
}

}  // namespace

void reportLoaded(const char *library) {
    std::string file = win::environmentVariable("QW_SHIM_REPORT");
    if (file.empty()) return;
    std::string line = std::string(library) + " loaded into " + programPath() + " (process " +
                       std::to_string(GetCurrentProcessId()) + ")\r\n";
    // FILE_APPEND_DATA sends every write to the end of the file. Sharing read and write lets
    // several processes report to the same file at once.
    win::Handle out(CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return;
    DWORD written = 0;
    // The write's result is not checked, so a failed report does not affect the loaded program.
    WriteFile(out.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace shim
