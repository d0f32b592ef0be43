// Request payloads of the log server's wire protocol: u16 type length, type
// bytes, i16 count, then for each of max(count, 0) arguments an i32 length
// (-1: null argument) and that many bytes. All integers big-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "companion/logsrv32.h"

namespace logsrv {

uint32_t readU32(const unsigned char *p);
void writeU32(unsigned char *p, uint32_t value);

// One decoded message; owns its texts.
class Message {
public:
    // False when the payload is malformed: a length running past its end,
    // an argument length below -1, or bytes left over after the last argument.
    bool parse(const unsigned char *payload, size_t size);

    // The callback's view: NUL-terminated texts, a null entry for a null
    // argument, and an argument array that is never a null pointer (even
    // for a count of zero or less). Valid while the object is unchanged.
    RecorderMessage record();

private:
    std::string type_;
    short count_ = 0;
    std::vector<std::optional<std::string>> args_;
    std::vector<char *> argPointers_;
};

}  // namespace logsrv
