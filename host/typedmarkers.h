// Lines typed on the standard input while recording, read on a thread of
// their own and taken by the host's thread.
#pragma once
#include <windows.h>

#include <deque>
#include <mutex>
#include <string>

namespace host {

class TypedLines {
public:
    // Starts the reader; `wake` is set whenever a line (or the end of the
    // input) arrives.
    explicit TypedLines(HANDLE wake);
    // A line when one is waiting; false otherwise.
    bool take(std::string &line);
    bool ended() const;  // the input has ended and every line was taken

private:
    static DWORD WINAPI readerThread(void *self);

    HANDLE wake_;
    mutable std::mutex lock_;
    std::deque<std::string> lines_;
    bool eof_ = false;
};

// A typed marker line: "t NAME" transaction start, "e NAME" end, "r NAME"
// rendezvous, "c TEXT" comment, "s NAME" section begin. False when the line
// is none of these.
bool parseTypedMarker(const std::string &line, int &kind, std::string &text);

}  // namespace host
