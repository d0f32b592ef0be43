// RAII owners of Win32 handles.
#pragma once
#include <windows.h>
#include <utility>

namespace win {

// Owns a kernel handle closed with CloseHandle (mutexes, events, threads,
// processes). Invalid states: null and INVALID_HANDLE_VALUE.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { reset(); }
    Handle(Handle &&o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Handle &operator=(Handle &&o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, nullptr); }
        return *this;
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    HANDLE get() const { return h_; }
    bool valid() const { return h_ && h_ != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return valid(); }
    HANDLE release() { return std::exchange(h_, nullptr); }
    void reset(HANDLE h = nullptr) {
        if (valid()) CloseHandle(h_);
        h_ = h;
    }

private:
    HANDLE h_ = nullptr;
};

// Owns a search of FindFirstFile, closed with FindClose.
class Find {
public:
    explicit Find(HANDLE h) : h_(h) {}
    ~Find() { if (valid()) FindClose(h_); }
    Find(const Find &) = delete;
    Find &operator=(const Find &) = delete;
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }

private:
    HANDLE h_;
};

// Owns memory that the shell or COM allocated, freed with CoTaskMemFree.
template <typename T>
class CoTaskMem {
public:
    explicit CoTaskMem(T *p) : p_(p) {}
    ~CoTaskMem() { if (p_) CoTaskMemFree(p_); }
    CoTaskMem(const CoTaskMem &) = delete;
    CoTaskMem &operator=(const CoTaskMem &) = delete;
    T *get() const { return p_; }

private:
    T *p_;
};

}  // namespace win
