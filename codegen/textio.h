// Streaming text input and output for script assembly. The section files are
// text files of the platform: a line end "\n" is stored as "\r\n". Both
// classes translate it themselves over large binary buffers, so that a
// recording of any size streams through in constant memory.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace codegen {

// Reads a text stream piece by piece, as a read into a buffer of a given
// size would: a piece ends after the first line end or at its length limit,
// whichever comes first. A null stream reads as empty.
class PieceReader {
public:
    explicit PieceReader(std::FILE *stream);
    PieceReader(const PieceReader &) = delete;
    PieceReader &operator=(const PieceReader &) = delete;

    // The next piece of at most maxChars characters (maxChars >= 1); false
    // at the end of the stream. The piece stays valid until the next call.
    bool next(size_t maxChars, const char **data, size_t *length);
    // True when a read of the stream failed (what was read before stands).
    bool failed() const { return failed_; }

private:
    bool fill();

    std::FILE *stream_;
    std::vector<char> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;  // stored characters not handed out in [begin_, end_)
    bool eof_ = false;
    bool failed_ = false;
};

// Writes text to a stream, or to a section of the section table, storing
// each "\n" as "\r\n". Nothing reaches the file before flush() or a full
// buffer. After a write that failed or was cut short nothing more is
// written.
class ScriptWriter {
public:
    explicit ScriptWriter(std::FILE *stream);
    explicit ScriptWriter(const char *section);
    ~ScriptWriter();
    ScriptWriter(const ScriptWriter &) = delete;
    ScriptWriter &operator=(const ScriptWriter &) = delete;

    void put(const char *text, size_t length);
    // Text known to hold no "\n" at all, or none but its last character:
    // stored without looking for line ends inside.
    void putRaw(const char *text, size_t length);
    void putLine(const char *text, size_t length);
    void put(const char *text);
    void put(const std::string &text) { put(text.data(), text.size()); }
    void format(const char *format, ...) __attribute__((format(gnu_printf, 2, 3)));
    void flush();
    // True once a write failed or was cut short.
    bool failed() const { return failed_; }

private:
    void room(size_t n);

    std::FILE *stream_ = nullptr;
    const char *section_ = nullptr;
    bool failed_ = false;
    std::vector<char> buffer_;
    size_t used_ = 0;
};

// Puts an open section stream into binary mode for the two classes above.
void useBinaryMode(std::FILE *stream);

// memchr; and the first place of either of two characters.
const char *findByte(const char *text, size_t length, char c);
const char *findEitherByte(const char *text, size_t length, char a, char b);
// Both search 16 bytes at a time where the processor has SSE2, else a word
// at a time; tests switch to the word-wise search (false) and back. Returns
// the setting before.
bool useSse2Search(bool on);

}  // namespace codegen
