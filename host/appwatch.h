// Whether the recorded application has ended, as a host without access to
// its process tells it: the recording hooks keep a log, hook.log, in the
// script's folder, whose line "pid N" names the VM's process and whose line
// "end of the VM ..." is written when the VM ends. Under Wine the VM is a
// program of the host system, which the Windows process functions do not
// see; its process is looked for in Z:\proc.
#pragma once
#include <string>

namespace host {

class ApplicationWatch {
public:
    explicit ApplicationWatch(const std::string &outputDir);

    // Reads what the hooks' log has gained: true once it reports the end of
    // the VM or names a process that is gone.
    bool ended();
    // The VM's process as the hooks' log names it; 0 until then.
    unsigned long processId() const { return pid_; }
    bool hooksReported() const { return seen_; }

private:
    std::string log_;
    long long read_ = 0;     // bytes of the log looked at
    std::string carry_;      // the last line begun but not ended
    unsigned long pid_ = 0;
    bool seen_ = false;
    bool vmEnded_ = false;
};

// Whether a process of that id runs (Z:\proc\<id> under Wine, else the
// Windows process functions).
bool processRuns(unsigned long pid);

}  // namespace host
