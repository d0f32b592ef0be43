// The plug-in's message boxes during a recording: recorded in a file
// (QW_UNATTENDED) instead of shown, and printed by the host.
#pragma once
#include <string>

namespace host {

class BoxReport {
public:
    // Uses the file that QW_UNATTENDED names, else sets it to a file of its
    // own in the temporary folder (removed when the object goes).
    BoxReport();
    ~BoxReport();
    BoxReport(const BoxReport &) = delete;
    BoxReport &operator=(const BoxReport &) = delete;

    // Prints the boxes recorded since the last call on the standard error;
    // gives how many there were.
    int printNew();

private:
    std::string file_;
    bool own_ = false;
    size_t seen_ = 0;  // bytes of the file already printed
};

}  // namespace host
