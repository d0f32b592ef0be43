// libFuzzer target, built natively by scripts/fuzz.sh: a byte stream is cut
// into frames by the server's own assembler, whole and in pieces (the two
// must agree), and every frame is answered by the server's own request code
// with a callback that splits MULTI items as the handler does.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "sink/multiitems.h"
#include "suite/logsrv32/frame.h"
#include "suite/logsrv32/request.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

int splittingCallback(RecorderMessage *m, char *reply, int *replyLength) {
    require(m->type != nullptr && m->args != nullptr);
    size_t written = 0;
    if (std::strncmp(m->type, "MULTI", 5) == 0) {
        for (int i = 0; i < m->count; ++i) {
            MultiItem item;
            if (!splitMultiItem(m->args[i], &item)) continue;
            const char *item0 = m->args[i];
            require(item.text == item0 + item.section.size() + 1 && item.text[-1] == ':');
            require(item.section.find(':') == std::string::npos);
            std::string key;
            const char *body = nullptr;
            if (splitCallbackText(item.text, &key, &body)) {
                require(body >= item.text + key.size() && body <= item.text + std::strlen(item.text));
            }
            written += std::strlen(item.text);
        }
    }
    // Any length, clamped by the server; the buffer is written within its size.
    int wanted = static_cast<int>(written % 3000) - 500;
    std::memset(reply, 'r', wanted > 0 ? (wanted < LOGSRV_REPLY_CAPACITY ? wanted : LOGSRV_REPLY_CAPACITY) : 0);
    *replyLength = wanted;
    return 0;
}

// A plain decoding that copies every text, for comparison.
struct Plain {
    std::string type;
    int count = 0;
    std::vector<std::optional<std::string>> args;
};

bool decodePlain(const unsigned char *p, size_t size, Plain *out) {
    size_t at = 0;
    auto take = [&](size_t n) { return at + n <= size ? (at += n, true) : false; };
    if (!take(2)) return false;
    size_t typeLength = (p[0] << 8) | p[1];
    if (!take(typeLength)) return false;
    out->type.assign(reinterpret_cast<const char *>(p + 2), typeLength);
    if (!take(2)) return false;
    out->count = static_cast<int16_t>((p[at - 2] << 8) | p[at - 1]);
    for (int i = 0; i < out->count; ++i) {
        if (!take(4)) return false;
        int32_t length = static_cast<int32_t>(logsrv::readU32(p + at - 4));
        if (length < -1) return false;
        if (length == -1) {
            out->args.emplace_back();
            continue;
        }
        if (!take(static_cast<size_t>(length))) return false;
        out->args.emplace_back(std::string(reinterpret_cast<const char *>(p + at - length), length));
    }
    return at == size;
}

// Decoding in place, on a copy with its spare byte, agrees with the plain
// one, and the callback's view ends every text where it ends.
void checkInPlaceDecoding(const logsrv::Payload &payload, logsrv::Message *message) {
    Plain plain;
    bool plainOk = decodePlain(payload.data(), payload.size(), &plain);
    logsrv::Payload copy(payload);
    copy.push_back(0xAA);
    bool ok = message->parse(copy.data(), payload.size());
    require(ok == plainOk);
    if (!ok) return;
    require(message->type() == plain.type && message->count() == plain.count);
    require(message->argCount() == plain.args.size());
    RecorderMessage r = message->record();
    require(r.count == plain.count && r.args != nullptr && r.args[plain.args.size()] == nullptr);
    require(std::strlen(r.type) == std::strlen(plain.type.c_str()));
    for (size_t i = 0; i < plain.args.size(); ++i) {
        require(message->argIsNull(i) == !plain.args[i]);
        require((r.args[i] == nullptr) == !plain.args[i]);
        if (!plain.args[i]) continue;
        require(message->arg(i) == *plain.args[i]);
        require(std::strcmp(r.args[i], plain.args[i]->c_str()) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using logsrv::Payload;
    logsrv::FrameAssembler whole, pieces;
    std::list<Payload> a, b;
    bool wholeOk = whole.feed(data, size, &a);

    // The same stream in pieces of sizes taken from the data, some received
    // straight into the payload being assembled.
    bool piecesOk = true;
    for (size_t at = 0, k = 0; at < size && piecesOk; ++k) {
        size_t n = 1 + data[k % size] % 97;
        if (n > size - at) n = size - at;
        size_t room = 0;
        unsigned char *into = k % 2 ? pieces.room(1, n, &room) : nullptr;
        if (into) {
            std::memcpy(into, data + at, room);
            pieces.filled(room, &b);
            at += room;
        } else {
            piecesOk = pieces.feed(data + at, n, &b);
            at += n;
        }
    }
    require(wholeOk == piecesOk && a == b);

    logsrv::Secret secret;
    secret.set = size > 0 && (data[0] & 1);
    secret.required = size > 0 && (data[0] & 2);
    secret.value = "3f9a61c0d2e84b7a";
    logsrv::Peer peer;
    logsrv::Message message;
    std::vector<unsigned char> frame;
    for (Payload &p : a) {
        checkInPlaceDecoding(p, &message);
        int n = logsrv::answerRequest(p, secret, &peer, splittingCallback, &message, &frame);
        if (n < 0) break;  // the connection would close here
        require(n >= 4 && n <= 4 + LOGSRV_REPLY_CAPACITY && logsrv::readU32(frame.data()) == uint32_t(n - 4));
    }
    return 0;
}
