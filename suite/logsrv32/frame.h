// The log server's wire protocol, free of any socket: request frames are a
// u32 payload length and the payload; a payload is a u16 type length, the
// type bytes, an i16 count, then for each of max(count, 0) arguments an i32
// length (-1: null argument) and that many bytes. All integers big-endian.
// Builds for the DLL and for the native fuzzer alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "companion/logsrv32.h"

namespace logsrv {

uint32_t readU32(const unsigned char *p);
void writeU32(unsigned char *p, uint32_t value);

using Payload = std::vector<unsigned char>;

// Cuts a byte stream into frame payloads. Memory follows the bytes that have
// arrived, never the length a header announces, and a finished payload is
// handed out whole, so nothing stays allocated between frames. A finished
// payload has room for one byte more than its size (for Message::parse).
class FrameAssembler {
public:
    explicit FrameAssembler(uint32_t maxPayload = LOGSRV_MAX_FRAME) : maxPayload_(maxPayload) {}

    // Takes every byte given; each payload completed is appended to
    // `frames`. False once a length above the limit has been seen: the
    // stream is refused and nothing more may be fed.
    bool feed(const unsigned char *data, size_t size, std::list<Payload> *frames);

    // For a big payload, room at its end for a receive straight into it:
    // null unless the payload being assembled has at least `minimum` bytes
    // and still lacks at least as many. Grows the payload by at most `most`
    // bytes and at most the bytes it has.
    unsigned char *room(size_t minimum, size_t most, size_t *size);
    // `n` of the bytes offered by room() were filled.
    void filled(size_t n, std::list<Payload> *frames);

private:
    void grow(size_t needed);
    void finishIfComplete(std::list<Payload> *frames);

    uint32_t maxPayload_;
    unsigned char header_[4] = {};
    size_t headerHave_ = 0;  // 0..4; 4 while a payload is being filled
    uint32_t length_ = 0;    // announced payload length once the header is in
    Payload payload_;        // size: bytes of the payload received so far
    size_t roomBase_ = 0;    // payload size before the last room()
    bool refused_ = false;
};

// One decoded request, read in place: its texts stay in the payload, each
// terminated where it lies (the byte after a text belongs to the next field,
// which is read before it is overwritten; the last text's terminator takes
// the spare byte past the payload). Kept from one request to the next, it
// allocates nothing once its argument array is big enough.
class Message {
public:
    // `payload` holds `size` bytes and one spare byte after them; its bytes
    // are changed. False when the payload is malformed: a length running
    // past its end, an argument length below -1, or bytes left over after
    // the last argument.
    bool parse(unsigned char *payload, size_t size);

    // The texts with their exact lengths (a NUL inside included).
    std::string_view type() const { return {type_, typeLength_}; }
    short count() const { return count_; }
    size_t argCount() const { return argLengths_.size(); }
    bool argIsNull(size_t i) const { return argPointers_[i] == nullptr; }
    std::string_view arg(size_t i) const { return {argPointers_[i], argLengths_[i]}; }

    // The callback's view: NUL-terminated texts, a null entry for a null
    // argument, and an argument array that is never a null pointer (even
    // for a count of zero or less). Valid while the payload and the object
    // are unchanged.
    RecorderMessage record();

private:
    char *type_ = nullptr;
    size_t typeLength_ = 0;
    short count_ = 0;
    std::vector<char *> argPointers_;  // max(count, 0) entries and a closing null
    std::vector<size_t> argLengths_;
};

}  // namespace logsrv
