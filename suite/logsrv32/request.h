// What the server does with one request payload of a connection: the
// recording's secret and the AUTH request, then the callback and its reply.
// Free of any socket, so the native fuzzer builds it too.
#pragma once
#include <string>
#include <vector>

#include "companion/logsrv32.h"
#include "suite/logsrv32/frame.h"

namespace logsrv {

// The secret a hook presents with its AUTH request.
struct Secret {
    bool set = false;
    std::string value;
    bool required = false;  // a connection must present it before anything else
};

// What becomes of a connection that has presented the secret or not. AUTH
// requests are answered by the server and never reach the callback.
struct Peer {
    bool authenticated = false;
};

// Decodes `payload` in place (it must have one spare byte past its size,
// which a payload of FrameAssembler has; its bytes are changed) with
// `message`, kept from request to request, and answers it: the reply frame
// (u32 length, then the reply) is written to `frame` and its size returned,
// or -1 when the connection is to be closed without a reply (a malformed
// payload, or a peer that must present the secret and did not). `frame` is
// resized to hold the largest reply. May throw std::bad_alloc.
int answerRequest(Payload &payload, const Secret &secret, Peer *peer, RecorderCallback callback, Message *message,
                  std::vector<unsigned char> *frame);

}  // namespace logsrv
