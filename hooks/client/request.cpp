/*
 * Builds request frames of the log server's protocol, with every integer written most significant
 * byte first. The payload is assembled before the frame so that its length can be put in front of
 * it.
 */
#include "hooks/client/request.h"

namespace hookclient {
namespace {

void putU16(std::string *out, uint16_t v) {
    out->push_back(static_cast<char>(v >> 8));
    out->push_back(static_cast<char>(v));
}

}  // namespace

std::string u32Bytes(uint32_t v) {
    std::string out;
    // Shifts 24, 16, 8, 0: 0x01020304 gives the bytes 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
    return out;
}

uint32_t u32FromBytes(const char *four) {
    // Reading the bytes as unsigned keeps a byte of 0x80 or more from being sign-extended into the
    // upper bits.
    const auto *p = reinterpret_cast<const unsigned char *>(four);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

std::string encodeRequest(const std::string &type, const std::vector<Arg> &args) {
    return encodeRequest(type, static_cast<int16_t>(args.size()), args);
}

std::string encodeRequest(const std::string &type, int16_t count, const std::vector<Arg> &args) {
    std::string payload;
    putU16(&payload, static_cast<uint16_t>(type.size()));
    payload += type;
    putU16(&payload, static_cast<uint16_t>(count));
    for (const Arg &arg : args) {
        if (!arg) {
            // All ones is the i32 -1 that marks a null argument, so no length is followed by
            // bytes.
            payload += u32Bytes(0xFFFFFFFFu);
        } else {
            payload += u32Bytes(static_cast<uint32_t>(arg->size()));
            payload += *arg;
        }
    }
    // The length prefix counts the payload only, not its own 4 bytes.
    return u32Bytes(static_cast<uint32_t>(payload.size())) + payload;
}

}  // namespace hookclient
