// The texts the companion libraries return: allocated with malloc, the
// caller's to free. One owner type takes them all.
#pragma once
#include <cstdlib>
#include <string>
#include <utility>

namespace companion {

// Owns a returned text (null allowed) and frees it when it goes.
class Text {
public:
    explicit Text(char *text) : text_(text) {}
    ~Text() { std::free(text_); }
    Text(Text &&o) noexcept : text_(std::exchange(o.text_, nullptr)) {}
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;
    Text &operator=(Text &&) = delete;

    const char *get() const { return text_; }
    explicit operator bool() const { return text_ != nullptr; }
    // The text, "" for null.
    std::string str() const { return text_ ? text_ : ""; }

private:
    char *text_;
};

// The returned text as a string ("" for null), freed.
inline std::string take(char *owned) { return Text(owned).str(); }

}  // namespace companion
