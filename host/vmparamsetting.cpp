#include "host/vmparamsetting.h"

#include <windows.h>

#include <vector>

#include "companion/pathfix.h"
#include "win/profile.h"

namespace host {
namespace {

const char kSection[] = "JavaVM:Options";
const char kKey[] = "Java_VM_Params";
// A default no setting holds, to tell a missing key from an empty one.
const char kMissing[] = "\x01missing\x01";

std::string readValue(const std::string &file) { return win::profileString(file, kSection, kKey, kMissing); }

}  // namespace

std::string VmParamsSetting::current() {
    char path[PATHFIX_BUFFER_SIZE] = "";
    GetFullPath(PATHFIX_CONFIG_FILE, 0, "mivett.ini", path);
    path[PATHFIX_BUFFER_SIZE - 1] = '\0';
    if (!*path) return std::string();
    std::string value = readValue(path);
    return value == kMissing ? std::string() : value;
}

bool VmParamsSetting::set(const std::string &value, std::string &error) {
    char path[PATHFIX_BUFFER_SIZE] = "";
    GetFullPath(PATHFIX_CONFIG_FILE, 0, "mivett.ini", path);
    path[PATHFIX_BUFFER_SIZE - 1] = '\0';
    if (!*path) {
        error = "the host settings file mivett.ini cannot be located (QW_ROOT or the suite folder), or its path "
                "is past 259 characters";
        return false;
    }
    file_ = path;
    std::string old = readValue(file_);
    existed_ = old != kMissing;
    old_ = existed_ ? old : std::string();
    if (!WritePrivateProfileStringA(kSection, kKey, value.c_str(), file_.c_str())) {
        error = "cannot write " + file_;
        return false;
    }
    changed_ = true;
    return true;
}

VmParamsSetting::~VmParamsSetting() {
    if (!changed_) return;
    WritePrivateProfileStringA(kSection, kKey, existed_ ? old_.c_str() : nullptr, file_.c_str());
}

}  // namespace host
