// The host setting Java_VM_Params (section JavaVM:Options of mivett.ini) set
// for one recording and put back afterwards. While it is set, the section
// "mivhost:Recording" of the same file keeps what was set and the value
// before, so that a later run can undo the change of a run that was ended
// before it could.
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

    // Undoes what a run that was ended while recording left in the host
    // settings file: when Java_VM_Params still holds what that run set, the
    // value before it is put back (or the key removed); a value changed
    // since is the user's and stays. Its record goes in either case. Returns
    // what was done, one line; empty when nothing was left.
    static std::string undoLeftover();

private:
    std::string file_;
    bool changed_ = false;
    bool existed_ = false;
    std::string old_;
};

}  // namespace host
