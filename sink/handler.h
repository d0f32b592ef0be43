// The handler of the hooks' messages: sorts recorded text into the section
// files, answers uniqueness queries, inserts think time and splits methods.
#pragma once
#include <atomic>
#include <string>

#include "companion/logsrv32.h"

// The log server's callback. Null message or type: restarts the think-time
// clock and yields -1. What one message writes goes to each section in one
// write. A message whose handling fails (a section write that fails or is
// cut short, out of memory, any exception) is answered "ERROR: <reason>"
// with a line in the log, and yields -1; no exception leaves the function.
int handleRecorderMessage(RecorderMessage *message, char *reply, int *replyLength);
// Tests: called with the type of each message under the handler mutex,
// before it is handled; it may throw.
void setHandlerProbeForTests(void (*probe)(const char *type));

// Restarts the think-time clock: the pause before the next recorded message
// is measured from now.
void restartThinkTime();

// The handler mutex, usable from the start of the log server to its stop
// (an in-process lock; messages and markers wait for it without limit).
void createHandlerMutex();
void closeHandlerMutex();

// Holds the handler mutex for a scope, waiting without limit, so that what
// the holder writes lands between two messages, never inside one. Holds
// nothing while no log server runs (there is no mutex then).
class HandlerGuard {
public:
    HandlerGuard();
    ~HandlerGuard();
    HandlerGuard(const HandlerGuard &) = delete;
    HandlerGuard &operator=(const HandlerGuard &) = delete;
    bool held() const { return held_; }

private:
    bool held_ = false;
};

struct HandlerState {
    int linesInMethod = 0;
    int methodPart = 1;
    std::string methodBaseName;  // "init", "action", "end" or empty
    // Written by the markers on the host's thread as well.
    std::atomic<long long> lastMessageTime{0};
    bool hasBuildInfo = false;
    std::string buildInfo;
};
HandlerState &handlerState();

// Begin of a section: the base name of its method parts ("Actions" ->
// "action", "vuser_init" -> "init", "vuser_end" -> "end"; another name
// keeps the base name), and the method counters start again.
void beginMethodSection(const char *section);
