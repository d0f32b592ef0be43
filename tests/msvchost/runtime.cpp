// Freestanding support of the MSVC-mode host: memory through the process
// heap, the few C functions the compiler calls, console output and files
// through kernel32.
#include "tests/msvchost/runtime.h"

// The local windows.h declares only the reading flags, so the flags for writing a file are defined
// here.
#define GENERIC_WRITE 0x40000000u
#define CREATE_ALWAYS 2

extern "C" {

// Called by the compiler for copies and clears of structures.
void *memset(void *target, int value, size_t size) {
    unsigned char *p = static_cast<unsigned char *>(target);
    while (size--) *p++ = static_cast<unsigned char>(value);
    return target;
}

// Copies forward one byte at a time and returns target as the C function does.
void *memcpy(void *target, const void *source, size_t size) {
    unsigned char *p = static_cast<unsigned char *>(target);
    const unsigned char *q = static_cast<const unsigned char *>(source);
    while (size--) *p++ = *q++;
    return target;
}

// The slot of a pure virtual function that was called.
int _purecall() {
    rt::print("FAILED: pure virtual function call\n");
    // ExitProcess never returns, so nothing follows it. Exit code 3 marks an abort by this
    // runtime.
    ExitProcess(3);
}

// Referenced by any object file with floating point; this host has none.
int _fltused = 0;

}  // extern "C"

void *operator new(size_t size) {
    // A request for 0 bytes still allocates 1, so each new returns a distinct non-null pointer. A
    // failed allocation ends the process with code 3 instead of throwing.
    void *p = HeapAlloc(GetProcessHeap(), 0, size ? size : 1);
    if (!p) {
        rt::print("FAILED: out of memory\n");
        ExitProcess(3);
    }
    return p;
}
void operator delete(void *p) noexcept {
    // A null pointer is ignored, as delete requires.
    if (p) HeapFree(GetProcessHeap(), 0, p);
}
void operator delete(void *p, size_t) noexcept { operator delete(p); }
void *operator new[](size_t size) { return operator new(size); }
void operator delete[](void *p) noexcept { operator delete(p); }
void operator delete[](void *p, size_t) noexcept { operator delete(p); }

namespace rt {
namespace {

int g_failures = 0;

}  // namespace

size_t length(const char *s) {
    size_t n = 0;
    while (s && s[n]) ++n;
    return n;
}

bool same(const char *a, const char *b) {
    // Two null pointers are equal, and a null and a non-null one are not.
    if (!a || !b) return a == b;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

Text::~Text() { delete[] data_; }

Text &Text::append(const char *s) {
    size_t n = length(s);
    // Grows to twice the needed size, counting the terminator. Appending "abc" to an empty text
    // needs 4 bytes and allocates 8. The old bytes are copied before the old buffer is freed.
    if (size_ + n + 1 > capacity_) {
        size_t capacity = (size_ + n + 1) * 2;
        char *grown = new char[capacity];
        if (data_) memcpy(grown, data_, size_);
        delete[] data_;
        data_ = grown;
        capacity_ = capacity;
    }
    // A null s has length 0, so nothing is copied, but the text still gets its buffer and
    // terminator.
    memcpy(data_ + size_, s, n);
    size_ += n;
    data_[size_] = '\0';
    return *this;
}

Text &Text::appendNumber(long value) {
    char digits[16];
    int at = 15;
    digits[at] = '\0';
    // The magnitude is taken in unsigned arithmetic, so the most negative long is converted
    // correctly. The digits are filled from the end of the 16-byte buffer: -42 gives "42", then
    // "-42".
    unsigned long v = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[--at] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0) digits[--at] = '-';
    return append(digits + at);
}

// An empty part matches at once, even in an empty text. Otherwise each start position is tried,
// and no scan runs past size_.
bool Text::contains(const char *part) const {
    size_t n = length(part);
    for (size_t i = 0; i + n <= size_; ++i) {
        size_t j = 0;
        while (j < n && data_[i + j] == part[j]) ++j;
        if (j == n) return true;
    }
    return false;
}

void Text::cutAtLastBackslash() {
    // When there is no backslash the text is left unchanged.
    for (size_t i = size_; i-- > 0;) {
        if (data_[i] == '\\') {
            data_[i] = '\0';
            size_ = i;
            return;
        }
    }
}

void print(const char *text) {
    DWORD written = 0;
    // Writes exactly the text's bytes to standard output and adds no line break.
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(length(text)), &written, nullptr);
}

void check(bool condition, const char *what) {
    if (!condition) ++g_failures;
    print(condition ? "ok: " : "FAILED: ");
    print(what);
    print("\n");
}

int failures() { return g_failures; }

bool readFile(const char *path, Text &out) {
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    char chunk[1024];
    DWORD n = 0;
    // Reads at most 1023 bytes per round, leaving room for the terminator that append needs. The
    // text is appended to out, not replaced, and an empty file still returns true.
    while (ReadFile(f, chunk, sizeof chunk - 1, &n, nullptr) && n > 0) {
        chunk[n] = '\0';
        out.append(chunk);
    }
    CloseHandle(f);
    return true;
}

bool writeFile(const char *path, const char *text) {
    // CREATE_ALWAYS replaces any existing file. Success requires that every byte was written.
    HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(f, text, static_cast<DWORD>(length(text)), &written, nullptr) && written == length(text);
    CloseHandle(f);
    return ok;
}

long run(const char *commandLine) {
    // CreateProcessA takes a writable command line, hence the copy.
    Text line(commandLine);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // -1 means the process could not be started. Otherwise this waits without a time limit and
    // returns the exit code.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, &startup, &info)) return -1;
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<long>(code);
}

}  // namespace rt
