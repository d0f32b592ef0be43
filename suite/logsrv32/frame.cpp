#include "suite/logsrv32/frame.h"

#include <algorithm>
#include <cstring>

namespace logsrv {

uint32_t readU32(const unsigned char *p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void writeU32(unsigned char *p, uint32_t value) {
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

void FrameAssembler::grow(size_t needed) {
    // A whole payload gets one byte more: the spare byte that decoding in
    // place terminates the last text with.
    size_t whole = static_cast<size_t>(length_) + 1;
    if (needed >= length_) needed = whole;
    if (needed <= payload_.capacity()) return;
    // Doubling keeps appends cheap; the announced length caps it, and only
    // bytes that have arrived ask for more.
    size_t doubled = payload_.capacity() * 2;
    payload_.reserve(std::max(needed, std::min(doubled, whole)));
}

void FrameAssembler::finishIfComplete(std::list<Payload> *frames) {
    if (headerHave_ < 4 || payload_.size() < length_) return;
    frames->push_back(std::move(payload_));
    payload_ = Payload();
    headerHave_ = 0;
}

bool FrameAssembler::feed(const unsigned char *data, size_t size, std::list<Payload> *frames) {
    if (refused_) return false;
    while (size > 0) {
        size_t take;
        if (headerHave_ < 4) {
            take = std::min(size, 4 - headerHave_);
            std::memcpy(header_ + headerHave_, data, take);
            headerHave_ += take;
            if (headerHave_ == 4) {
                length_ = readU32(header_);
                if (length_ > maxPayload_) {
                    refused_ = true;
                    return false;
                }
            }
        } else {
            take = std::min(size, static_cast<size_t>(length_) - payload_.size());
            grow(payload_.size() + take);
            payload_.insert(payload_.end(), data, data + take);
        }
        data += take;
        size -= take;
        finishIfComplete(frames);
    }
    return true;
}

unsigned char *FrameAssembler::room(size_t minimum, size_t most, size_t *size) {
    if (refused_ || headerHave_ < 4) return nullptr;
    // Only once `minimum` bytes have come, and never more than have come:
    // a peer that announces much and sends little gets no big buffer.
    size_t missing = length_ - payload_.size();
    if (missing < minimum || payload_.size() < minimum) return nullptr;
    size_t n = std::min({missing, most, payload_.size()});
    roomBase_ = payload_.size();
    grow(roomBase_ + n);
    payload_.resize(roomBase_ + n);
    *size = n;
    return payload_.data() + roomBase_;
}

void FrameAssembler::filled(size_t n, std::list<Payload> *frames) {
    payload_.resize(roomBase_ + std::min(n, payload_.size() - roomBase_));
    finishIfComplete(frames);
}

namespace {

// Reads the payload front to back; every take fails once it would run past
// the end.
class Reader {
public:
    Reader(unsigned char *p, size_t size) : p_(p), left_(size) {}
    bool u16(uint16_t *v) {
        if (left_ < 2) return false;
        *v = static_cast<uint16_t>((p_[0] << 8) | p_[1]);
        skip(2);
        return true;
    }
    bool u32(uint32_t *v) {
        if (left_ < 4) return false;
        *v = readU32(p_);
        skip(4);
        return true;
    }
    // `n` bytes from here, which are passed over.
    bool bytes(size_t n, char **at) {
        if (left_ < n) return false;
        *at = reinterpret_cast<char *>(p_);
        skip(n);
        return true;
    }
    unsigned char *here() const { return p_; }
    bool atEnd() const { return left_ == 0; }

private:
    void skip(size_t n) { p_ += n; left_ -= n; }
    unsigned char *p_;
    size_t left_;
};

}  // namespace

bool Message::parse(unsigned char *payload, size_t size) {
    Reader in(payload, size);
    argPointers_.clear();
    argLengths_.clear();
    uint16_t typeLength, rawCount;
    if (!in.u16(&typeLength) || !in.bytes(typeLength, &type_) || !in.u16(&rawCount)) return false;
    typeLength_ = typeLength;
    type_[typeLength] = 0;  // over the count, read already
    count_ = static_cast<short>(static_cast<int16_t>(rawCount));
    unsigned char *terminator = nullptr;  // after the last text, once the field there is read
    for (int i = 0; i < count_; ++i) {
        uint32_t rawLength;
        if (!in.u32(&rawLength)) return false;
        if (terminator) *terminator = 0;
        terminator = nullptr;
        int32_t length = static_cast<int32_t>(rawLength);
        char *text = nullptr;
        if (length < -1 || (length >= 0 && !in.bytes(static_cast<size_t>(length), &text))) return false;
        argPointers_.push_back(text);
        argLengths_.push_back(length >= 0 ? static_cast<size_t>(length) : 0);
        if (text) terminator = in.here();
    }
    if (!in.atEnd()) return false;
    if (terminator) *terminator = 0;  // the spare byte
    argPointers_.push_back(nullptr);  // keeps data() valid when there is no argument
    return true;
}

RecorderMessage Message::record() {
    RecorderMessage m;
    m.type = type_;
    m.count = count_;
    m.args = argPointers_.data();
    return m;
}

}  // namespace logsrv
