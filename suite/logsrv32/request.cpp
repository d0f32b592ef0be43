#include "suite/logsrv32/request.h"

#include <algorithm>
#include <cstring>

namespace logsrv {
namespace {

const char kAuthType[] = "AUTH";

// Compares in a time that does not tell where the texts first differ.
bool sameSecret(std::string_view given, const std::string &expected) {
    if (given.size() != expected.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < given.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return diff == 0;
}

int replyWith(const char *text, std::vector<unsigned char> *frame) {
    size_t n = std::strlen(text);
    std::memcpy(frame->data() + 4, text, n);
    writeU32(frame->data(), static_cast<uint32_t>(n));
    return static_cast<int>(4 + n);
}

}  // namespace

int answerRequest(Payload &payload, const Secret &secret, Peer *peer, RecorderCallback callback, Message *message,
                  std::vector<unsigned char> *frame) {
    size_t size = payload.size();
    payload.push_back(0);  // the spare byte: within the capacity of an assembled payload
    if (!message->parse(payload.data(), size)) return -1;
    frame->assign(4 + LOGSRV_REPLY_CAPACITY, 0);

    if (message->type() == kAuthType) {
        bool matches = !secret.set || (message->argCount() == 1 && !message->argIsNull(0) &&
                                       sameSecret(message->arg(0), secret.value));
        if (matches) {
            peer->authenticated = true;
            return replyWith("OK", frame);
        }
        if (secret.required) return -1;
        return replyWith("DENIED", frame);
    }
    if (secret.set && secret.required && !peer->authenticated) return -1;

    int replyLength = 0;
    RecorderMessage record = message->record();
    try {
        callback(&record, reinterpret_cast<char *>(frame->data() + 4), &replyLength);
    } catch (...) {
        // Only an exception of this module can be caught here (each module
        // has its own runtime); it ends the request with an empty reply.
        replyLength = 0;
    }
    replyLength = std::clamp(replyLength, 0, LOGSRV_REPLY_CAPACITY);
    writeU32(frame->data(), static_cast<uint32_t>(replyLength));
    return 4 + replyLength;
}

}  // namespace logsrv
