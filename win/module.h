// Where a loaded module lies on disk, its exported functions, and the owner
// of a library loaded by name.
#pragma once
#include <windows.h>

#include <string>
#include <utility>

namespace win {

// Full path of the file `module` was loaded from (null: the program), of any
// length; "" when it cannot be told.
std::string modulePath(HMODULE module);

// The folder of that file, ending with a backslash; "" when it cannot be told.
std::string moduleFolder(HMODULE module);

// The exported function `name` of `module` as the function type F; null
// when the module is null or has no such export.
template <typename F>
F procAddress(HMODULE module, const char *name) {
    if (!module) return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

// Owns a loaded module, freed with FreeLibrary when the owner goes.
class Library {
public:
    Library() = default;
    // Loads `name` with LoadLibraryA; null when it does not load (the
    // thread's last error tells why).
    explicit Library(const char *name) : m_(LoadLibraryA(name)) {}
    // Takes over a module loaded with LoadLibrary.
    explicit Library(HMODULE m) : m_(m) {}
    ~Library() { reset(); }
    Library(Library &&o) noexcept : m_(std::exchange(o.m_, nullptr)), owned_(o.owned_) {}
    Library &operator=(Library &&o) noexcept {
        if (this != &o) {
            reset();
            owned_ = o.owned_;
            m_ = std::exchange(o.m_, nullptr);
        }
        return *this;
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    // The module `name` kept for the rest of the process: the one the
    // process has loaded already, else loaded now. Its owner frees nothing.
    static Library resident(const char *name) {
        HMODULE m = GetModuleHandleA(name);
        Library l(m ? m : LoadLibraryA(name));
        l.owned_ = false;
        return l;
    }

    HMODULE get() const { return m_; }
    explicit operator bool() const { return m_ != nullptr; }
    // The exported function `name` as the function type F; null when the
    // module is null or has no such export.
    template <typename F>
    F procAddress(const char *name) const {
        return win::procAddress<F>(m_, name);
    }
    // Keeps the module loaded for the rest of the process.
    HMODULE release() { return std::exchange(m_, nullptr); }
    void reset() {
        if (m_ && owned_) FreeLibrary(m_);
        m_ = nullptr;
        owned_ = true;
    }

private:
    HMODULE m_ = nullptr;
    bool owned_ = true;
};

}  // namespace win
