/*
 * A reader thread turns standard input into lines, queues them under a mutex and sets the caller's
 * event for each line and at the end of input. The host thread drains the queue with `take` and
 * uses `ended` to learn that nothing more can come. parseTypedMarker then turns a taken line into
 * a marker kind and its text.
 */
#include "host/typedmarkers.h"

#include <cstdio>

#include "core/hostapi.h"

namespace host {

TypedLines::TypedLines(HANDLE wake) : wake_(wake) {
    HANDLE thread = CreateThread(nullptr, 0, &TypedLines::readerThread, this, 0, nullptr);
    if (thread) {
        CloseHandle(thread);
    } else {
        // Without a reader no line can ever arrive, so the input counts as ended at once.
        eof_ = true;
    }
}

// The thread outlives nothing it uses: the object lives until the process
// ends (the record command keeps it to the end).
DWORD WINAPI TypedLines::readerThread(void *p) {
    auto *self = static_cast<TypedLines *>(p);
    std::string line;
    for (;;) {
        int c = std::fgetc(stdin);
        if (c == EOF || c == '\n') {
            {
                std::lock_guard<std::mutex> g(self->lock_);
                // A final line without a newline is still queued at EOF, but an empty one only
                // when a newline ended it, so an empty line keeps its meaning. "c hi\r\n" is
                // queued as "c hi".
                if (c == '\n' || !line.empty()) {
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    self->lines_.push_back(line);
                }
                if (c == EOF) self->eof_ = true;
            }
            line.clear();
            // The event is set after the lock is released, and also at EOF, so a waiter wakes and
            // can see `ended` become true.
            SetEvent(self->wake_);
            if (c == EOF) return 0;
            continue;
        }
        line += static_cast<char>(c);
    }
}

bool TypedLines::take(std::string &line) {
    std::lock_guard<std::mutex> g(lock_);
    if (lines_.empty()) return false;
    line = lines_.front();
    lines_.pop_front();
    return true;
}

bool TypedLines::ended() const {
    std::lock_guard<std::mutex> g(lock_);
    return eof_ && lines_.empty();
}

bool parseTypedMarker(const std::string &line, int &kind, std::string &text) {
    if (line.size() < 2 || line[1] != ' ') return false;
    switch (line[0]) {
    case 't': kind = MarkerTransactionStart; break;
    case 'e': kind = MarkerTransactionEnd; break;
    case 'r': kind = MarkerRendezvous; break;
    case 'c': kind = MarkerComment; break;
    case 's': kind = MarkerSectionBegin; break;
    default: return false;
    }
    text = line.substr(2);
    return true;
}

}  // namespace host
