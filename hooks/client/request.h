// Request and reply frames of the log server's wire protocol (integers
// big-endian). Request: u32 payload length, then u16 type length, type bytes,
// i16 count, and per argument an i32 length (-1: null) and its bytes.
// Reply: u32 length, then the reply bytes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hookclient {

using Arg = std::optional<std::string>;  // std::nullopt: a null argument

// A whole request frame, length prefix included, whose count is the number
// of arguments.
std::string encodeRequest(const std::string &type, const std::vector<Arg> &args);
// The same with a count of one's own choosing (it may disagree with the
// arguments, e.g. be negative; the frame then says what `count` says).
std::string encodeRequest(const std::string &type, int16_t count, const std::vector<Arg> &args);

// Big-endian 32-bit integer as 4 bytes, and back.
std::string u32Bytes(uint32_t value);
uint32_t u32FromBytes(const char *four);

}  // namespace hookclient
