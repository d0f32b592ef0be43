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
    if (needed <= payload_.capacity()) return;
    // Doubling keeps appends cheap; the announced length caps it, and only
    // bytes that have arrived ask for more.
    size_t doubled = payload_.capacity() * 2;
    payload_.reserve(std::max(needed, std::min<size_t>(doubled, length_)));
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
    Reader(const unsigned char *p, size_t size) : p_(p), left_(size) {}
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
    bool bytes(size_t n, std::string *out) {
        if (left_ < n) return false;
        out->assign(reinterpret_cast<const char *>(p_), n);
        skip(n);
        return true;
    }
    bool atEnd() const { return left_ == 0; }

private:
    void skip(size_t n) { p_ += n; left_ -= n; }
    const unsigned char *p_;
    size_t left_;
};

}  // namespace

bool Message::parse(const unsigned char *payload, size_t size) {
    Reader in(payload, size);
    uint16_t typeLength, rawCount;
    if (!in.u16(&typeLength) || !in.bytes(typeLength, &type_) || !in.u16(&rawCount)) return false;
    count_ = static_cast<short>(static_cast<int16_t>(rawCount));
    args_.clear();
    for (int i = 0; i < count_; ++i) {
        uint32_t rawLength;
        if (!in.u32(&rawLength)) return false;
        int32_t length = static_cast<int32_t>(rawLength);
        if (length == -1) {
            args_.emplace_back();
            continue;
        }
        std::string text;
        if (length < -1 || !in.bytes(static_cast<size_t>(length), &text)) return false;
        args_.emplace_back(std::move(text));
    }
    return in.atEnd();
}

RecorderMessage Message::record() {
    argPointers_.clear();
    for (auto &arg : args_) argPointers_.push_back(arg ? &(*arg)[0] : nullptr);
    argPointers_.push_back(nullptr);  // keeps data() valid when there is no argument
    RecorderMessage m;
    m.type = &type_[0];
    m.count = count_;
    m.args = argPointers_.data();
    return m;
}

}  // namespace logsrv
