// What the MSVC-mode host has instead of a C and C++ run-time library:
// memory, text, files, console output and the checks' verdict.
#pragma once
#include <stddef.h>

#include <windows.h>

namespace rt {

// A heap text that this host owns; grows by appending.
class Text {
public:
    Text() = default;
    explicit Text(const char *s) { append(s); }
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;
    ~Text();
    Text &append(const char *s);
    Text &append(const Text &t) { return append(t.c_str()); }
    Text &appendNumber(long value);
    const char *c_str() const { return data_ ? data_ : ""; }
    char *data() { return data_; }
    size_t size() const { return size_; }
    bool contains(const char *part) const;
    // Drops everything from the last backslash on.
    void cutAtLastBackslash();

private:
    char *data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

size_t length(const char *s);
bool same(const char *a, const char *b);

void print(const char *text);
// Records one check: "ok: what" or "FAILED: what".
void check(bool condition, const char *what);
int failures();

bool readFile(const char *path, Text &out);
bool writeFile(const char *path, const char *text);
// Runs a command line and waits for it; the exit code, or -1.
long run(const char *commandLine);

}  // namespace rt
