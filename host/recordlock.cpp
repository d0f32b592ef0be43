/*
 * Ensures only one recording runs per suite folder by holding a mutex named after that folder.
 * `take` creates the mutex, and the destructor closes the handle it kept.
 */
#include "host/recordlock.h"

#include "win/files.h"

namespace host {

RecordLock::~RecordLock() {
    if (mutex_) CloseHandle(mutex_);
}

bool RecordLock::take(const std::string &root, std::string &error) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, win::folderObjectName("mivhost-record", root).c_str());
    if (!mutex) {
        error = "cannot create the lock of the suite folder " + root;
        return false;
    }
    // CreateMutexA also returns a handle when the mutex already exists, and this error code is how
    // a second run notices. The extra handle is closed so that only the first run holds one.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        error = "another recording runs from the suite folder " + root +
                "; its recording properties (jrecord.ini) and host settings (mivett.ini) are shared, "
                "so wait until it has ended";
        return false;
    }
    mutex_ = mutex;
    return true;
}

}  // namespace host
