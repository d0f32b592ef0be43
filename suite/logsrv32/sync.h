// A slim reader/writer lock held exclusively, and the condition variable
// that waits on it. Both wait in user mode under Wine as on Windows.
#pragma once
#include <windows.h>

namespace logsrv {

class Lock {
public:
    Lock() { InitializeSRWLock(&lock_); }
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;
    void acquire() { AcquireSRWLockExclusive(&lock_); }
    void release() { ReleaseSRWLockExclusive(&lock_); }
    SRWLOCK *get() { return &lock_; }

private:
    SRWLOCK lock_;
};

// Holds a Lock for its scope; unlock()/relock() open a window inside it.
class Hold {
public:
    explicit Hold(Lock &lock) : lock_(lock) { lock_.acquire(); }
    ~Hold() { if (held_) lock_.release(); }
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;
    void unlock() { lock_.release(); held_ = false; }
    void relock() { lock_.acquire(); held_ = true; }

private:
    Lock &lock_;
    bool held_ = true;
};

class Condition {
public:
    Condition() { InitializeConditionVariable(&cv_); }
    Condition(const Condition &) = delete;
    Condition &operator=(const Condition &) = delete;
    // Releases `lock` (held) while waiting; holds it again on return.
    void wait(Lock &lock) { SleepConditionVariableSRW(&cv_, lock.get(), INFINITE, 0); }
    void wakeOne() { WakeConditionVariable(&cv_); }
    void wakeAll() { WakeAllConditionVariable(&cv_); }

private:
    CONDITION_VARIABLE cv_;
};

}  // namespace logsrv
