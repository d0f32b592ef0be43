#include "codegen/textio.h"

#include <fcntl.h>
#include <io.h>

#include <cstdarg>
#include <cstring>

namespace codegen {
namespace {
constexpr size_t kBlock = 1 << 20;
}

void useBinaryMode(std::FILE *stream) {
    if (stream) _setmode(_fileno(stream), _O_BINARY);
}

PieceReader::PieceReader(std::FILE *stream) : stream_(stream), buffer_(2 * kBlock + 1), eof_(!stream) {}

// Appends the next block behind the characters not yet handed out, with
// "\r\n" turned into "\n". A "\r" at the end of a block waits for the next.
bool PieceReader::fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() - end_ < kBlock + 1) buffer_.resize(end_ + kBlock + 1);
    char *in = buffer_.data() + end_ + 1;  // one spare place for a held "\r"
    size_t n = std::fread(in, 1, kBlock, stream_);
    if (n == 0) {
        eof_ = true;
        if (pendingCr_) {
            buffer_[end_++] = '\r';
            pendingCr_ = false;
            return true;
        }
        return false;
    }
    char *out = buffer_.data() + end_;
    size_t i = 0;
    if (pendingCr_) {
        pendingCr_ = false;
        if (in[0] != '\n') *out++ = '\r';
    }
    for (; i < n; ++i) {
        char c = in[i];
        if (c == '\r') {
            if (i + 1 == n) {
                pendingCr_ = true;
                break;
            }
            if (in[i + 1] == '\n') continue;
        }
        *out++ = c;
    }
    end_ = out - buffer_.data();
    return true;
}

bool PieceReader::next(size_t maxChars, const char **data, size_t *length) {
    for (;;) {
        size_t available = end_ - begin_;
        size_t span = available < maxChars ? available : maxChars;
        const char *start = buffer_.data() + begin_;
        const void *lf = std::memchr(start, '\n', span);
        size_t take = 0;
        if (lf) take = static_cast<const char *>(lf) - start + 1;
        else if (available >= maxChars || (eof_ && !pendingCr_ && available > 0)) take = span;
        if (take > 0) {
            *data = start;
            *length = take;
            begin_ += take;
            return true;
        }
        if (!fill()) {
            if (end_ > begin_) continue;
            return false;
        }
    }
}

ScriptWriter::ScriptWriter(std::FILE *stream) : stream_(stream), buffer_(kBlock) {}

ScriptWriter::~ScriptWriter() { flush(); }

void ScriptWriter::room(size_t n) {
    if (buffer_.size() - used_ < n) flush();
    if (buffer_.size() < n) buffer_.resize(n);
}

void ScriptWriter::put(const char *text, size_t length) {
    while (length > 0) {
        const char *lf = static_cast<const char *>(std::memchr(text, '\n', length));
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
    if (used_ > 0 && stream_) std::fwrite(buffer_.data(), 1, used_, stream_);
    used_ = 0;
    if (stream_) std::fflush(stream_);
}

}  // namespace codegen
