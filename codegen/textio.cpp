#include "codegen/textio.h"

#include <windows.h>
#include <emmintrin.h>
#include <fcntl.h>
#include <io.h>

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "sink/sections.h"

namespace codegen {
namespace {

constexpr size_t kBlock = 1 << 20;
constexpr uint32_t kOnes = 0x01010101u;

// Non-zero when one of the four bytes of w is zero.
inline uint32_t zeroByte(uint32_t w) { return (w - kOnes) & ~w & 0x80808080u; }

// Sixteen bytes at a time where the processor has SSE2 (the build targets
// processors that may lack it, so it is asked at run time).
__attribute__((target("sse2"))) const char *findEitherByteSse2(const char *p, size_t n, char a, char b) {
    const char *end = p + n;
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    while (end - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
        if (mask) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
    for (; p < end; ++p) {
        if (*p == a || *p == b) return p;
    }
    return nullptr;
}

// A word at a time.
const char *findEitherByteWords(const char *p, size_t n, char a, char b) {
    const char *end = p + n;
    while (p < end && (reinterpret_cast<uintptr_t>(p) & 3) != 0) {
        if (*p == a || *p == b) return p;
        ++p;
    }
    const uint32_t patternA = kOnes * static_cast<unsigned char>(a);
    const uint32_t patternB = kOnes * static_cast<unsigned char>(b);
    while (end - p >= 4) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        if (zeroByte(w ^ patternA) | zeroByte(w ^ patternB)) break;
        p += 4;
    }
    while (p < end) {
        if (*p == a || *p == b) return p;
        ++p;
    }
    return nullptr;
}

bool g_sse2 = IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != 0;

}  // namespace

bool useSse2Search(bool on) {
    bool before = g_sse2;
    g_sse2 = on && IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != 0;
    return before;
}

// The platform's memchr looks at every byte alone, which shows in the time
// of a large script.
const char *findByte(const char *p, size_t n, char c) { return findEitherByte(p, n, c, c); }

const char *findEitherByte(const char *p, size_t n, char a, char b) {
    return g_sse2 ? findEitherByteSse2(p, n, a, b) : findEitherByteWords(p, n, a, b);
}

void useBinaryMode(std::FILE *stream) {
    if (stream) _setmode(_fileno(stream), _O_BINARY);
}

PieceReader::PieceReader(std::FILE *stream) : stream_(stream), buffer_(kBlock + kBlock / 2), eof_(!stream) {}

// Appends the next block of the stream behind the characters not yet handed
// out.
bool PieceReader::fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() - end_ < kBlock) buffer_.resize(end_ + kBlock);
    size_t n = std::fread(buffer_.data() + end_, 1, kBlock, stream_);
    if (n == 0) {
        eof_ = true;
        failed_ = std::ferror(stream_) != 0;
        return false;
    }
    end_ += n;
    return true;
}

// The stored "\r\n" of a line end is read as "\n": a piece ends at the first
// "\n" of the stored text, whose "\r" before it, if any, gives way to it.
// Inside a piece there is no other "\n", so no other pair to translate.
bool PieceReader::next(size_t maxChars, const char **data, size_t *length) {
    for (;;) {
        size_t available = end_ - begin_;
        char *start = buffer_.data() + begin_;
        // maxChars characters ending in a line end take maxChars + 1 stored.
        size_t span = available < maxChars + 1 ? available : maxChars + 1;
        const char *found = findByte(start, span, '\n');
        if (found) {
            char *lf = start + (found - start);
            size_t stored = lf - start + 1;
            bool pair = stored >= 2 && lf[-1] == '\r';
            size_t chars = pair ? stored - 1 : stored;
            if (chars <= maxChars) {
                if (pair) lf[-1] = '\n';
                *data = start;
                *length = chars;
                begin_ += stored;
                return true;
            }
        }
        // No line end within reach: a piece of maxChars characters, or the
        // rest of the stream.
        if (available > maxChars || (eof_ && available > 0)) {
            size_t take = available < maxChars ? available : maxChars;
            *data = start;
            *length = take;
            begin_ += take;
            return true;
        }
        if (!fill() && end_ == begin_) return false;
    }
}

ScriptWriter::ScriptWriter(std::FILE *stream) : stream_(stream), buffer_(kBlock) {}

ScriptWriter::ScriptWriter(const char *section) : section_(section), buffer_(kBlock) {}

ScriptWriter::~ScriptWriter() { flush(); }

void ScriptWriter::room(size_t n) {
    if (buffer_.size() - used_ < n) flush();
    if (buffer_.size() < n) buffer_.resize(n);
}

void ScriptWriter::put(const char *text, size_t length) {
    while (length > 0) {
        const char *lf = findByte(text, length, '\n');
        size_t run = lf ? static_cast<size_t>(lf - text) : length;
        // Long runs go in block-sized parts.
        size_t part = run < kBlock ? run : kBlock;
        room(part + 2);
        std::memcpy(buffer_.data() + used_, text, part);
        used_ += part;
        text += part;
        length -= part;
        if (part == run && lf) {
            buffer_[used_++] = '\r';
            buffer_[used_++] = '\n';
            ++text;
            --length;
        }
    }
}

void ScriptWriter::put(const char *text) { put(text, std::strlen(text)); }

void ScriptWriter::putRaw(const char *text, size_t length) {
    if (length > kBlock) {
        put(text, length);
        return;
    }
    room(length);
    std::memcpy(buffer_.data() + used_, text, length);
    used_ += length;
}

void ScriptWriter::putLine(const char *text, size_t length) {
    if (length == 0 || text[length - 1] != '\n') {
        putRaw(text, length);
        return;
    }
    putRaw(text, length - 1);
    room(2);
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
}

void ScriptWriter::format(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0) {
        std::string text(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), format, args);
        put(text.data(), static_cast<size_t>(n));
    }
    va_end(args);
}

void ScriptWriter::flush() {
    if (!failed_ && used_ > 0) {
        if (section_) failed_ = writeSectionBytes(section_, buffer_.data(), used_) != kSectionWritten;
        else if (stream_) failed_ = std::fwrite(buffer_.data(), 1, used_, stream_) != used_;
    }
    used_ = 0;
    if (stream_ && !failed_) failed_ = std::fflush(stream_) != 0;
}

}  // namespace codegen
