// One recording at a time from a suite folder: the recording properties
// file and the host settings file of the suite are shared by every recording.
#pragma once
#include <windows.h>

#include <string>

namespace host {

class RecordLock {
public:
    RecordLock() = default;
    ~RecordLock();
    RecordLock(const RecordLock &) = delete;
    RecordLock &operator=(const RecordLock &) = delete;

    // Takes the lock of the suite folder `root` (any letter case, either
    // slash); false with `error` set when another recording holds it. The
    // lock is a named mutex, so it goes with the process that holds it,
    // also when that process is ended.
    bool take(const std::string &root, std::string &error);

private:
    HANDLE mutex_ = nullptr;
};

}  // namespace host
