/*
 * Loops over length-prefixed frames: four length bytes, then a payload that Message parses and
 * that the callback receives as a RecorderMessage. The reply goes back with its own four-byte
 * length. The payload buffer, the reply buffer and the Message object are reused for every frame.
 */
#include "suite/logsrv32/connection.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "suite/logsrv32/frame.h"

namespace logsrv {
namespace {

// A payload buffer grown for a big frame is given back past this size.
const size_t kKeptPayloadCapacity = 64 * 1024;

}  // namespace

void serveConnection(EventSocket &io, RecorderCallback callback, const std::atomic<bool> &stopping) {
    std::vector<unsigned char> payload;
    // Reply frame: 4 length bytes, then the callback's reply buffer.
    std::vector<unsigned char> reply(4 + LOGSRV_REPLY_CAPACITY);
    Message message;
    for (;;) {
        unsigned char header[4];
        if (!io.readExact(reinterpret_cast<char *>(header), sizeof header)) return;
        uint32_t length = readU32(header);
        // An oversized length ends the connection before anything is allocated for it.
        if (length > LOGSRV_MAX_FRAME) return;
        // Swapping with an empty vector releases the memory, which resize alone never does.
        if (payload.capacity() > kKeptPayloadCapacity) std::vector<unsigned char>().swap(payload);
        payload.resize(length);
        if (length > 0 && !io.readExact(reinterpret_cast<char *>(payload.data()), length)) return;
        if (!message.parse(payload.data(), payload.size())) return;
        // Checked after the whole frame is read and before the callback, so the callback is never
        // called once stopping is set.
        if (stopping) return;

        // Zeroing keeps bytes of the previous reply from reaching this callback or the peer.
        std::fill(reply.begin(), reply.end(), 0);
        int replyLength = 0;
        RecorderMessage record = message.record();
        callback(&record, reinterpret_cast<char *>(reply.data() + 4), &replyLength);
        // A negative or oversized length from the callback is held to 0..LOGSRV_REPLY_CAPACITY, so
        // the write never reads past the reply buffer.
        replyLength = std::clamp(replyLength, 0, LOGSRV_REPLY_CAPACITY);
        writeU32(reply.data(), static_cast<uint32_t>(replyLength));
        if (!io.writeAll(reinterpret_cast<const char *>(reply.data()), 4 + static_cast<size_t>(replyLength)))
            return;
    }
}

}  // namespace logsrv
