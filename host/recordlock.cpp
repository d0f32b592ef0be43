#include "host/recordlock.h"

#include <cstdio>

namespace host {
namespace {

// The suite folder as one name: lower case, "\" for "/", no final slash,
// hashed (FNV-1a, 64 bits) to fit a mutex name whatever the folder's length.
std::string lockName(const std::string &root) {
    std::string key = root;
    for (char &c : key) {
        if (c == '/') c = '\\';
    }
    if (!key.empty()) CharLowerBuffA(&key[0], static_cast<DWORD>(key.size()));
    while (!key.empty() && key.back() == '\\') key.pop_back();
    unsigned long long hash = 14695981039346656037ull;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "Local\\mivhost-record-%016llx", hash);
    return name;
}

}  // namespace

RecordLock::~RecordLock() {
    if (mutex_) CloseHandle(mutex_);
}

bool RecordLock::take(const std::string &root, std::string &error) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, lockName(root).c_str());
    if (!mutex) {
        error = "cannot create the lock of the suite folder " + root;
        return false;
    }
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
