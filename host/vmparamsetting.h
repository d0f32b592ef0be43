// The host setting Java_VM_Params (section JavaVM:Options of mivett.ini) set
// for one recording and put back afterwards.
#pragma once
#include <string>

namespace host {

class VmParamsSetting {
public:
    VmParamsSetting() = default;
    ~VmParamsSetting();
    VmParamsSetting(const VmParamsSetting &) = delete;
    VmParamsSetting &operator=(const VmParamsSetting &) = delete;

    // Writes the value, keeping the one before; false with the file's path
    // (or why there is none) in `error`.
    bool set(const std::string &value, std::string &error);

    // The value the host settings file holds now (empty when none or when
    // the file cannot be located).
    static std::string current();

private:
    std::string file_;
    bool changed_ = false;
    bool existed_ = false;
    std::string old_;
};

}  // namespace host
