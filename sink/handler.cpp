#include "sink/handler.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>

#include "core/clock.h"
#include "settings/recorder.h"
#include "settings/recorder.h"
#include "sink/codeformat.h"
#include "sink/framewrites.h"
#include "sink/hostcalls.h"
#include "sink/multiitems.h"
#include "sink/registry.h"
#include "sink/sections.h"
#include "win/handle.h"

namespace {

void (*g_probe)(const char *type) = nullptr;

// The most names that one RESERVE takes.
constexpr unsigned long kMaxReserved = 1000000;

// The handler mutex: an in-process lock (a kernel mutex costs a round trip
// to the Wine server on every take and release), usable from the start of
// the log server to its stop.
struct HandlerMutex {
    std::mutex lock;
    std::atomic<bool> usable{false};
};

HandlerMutex &handlerMutex() {
    static HandlerMutex mutex;
    return mutex;
}

bool startsWith(const char *text, const char *prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool startsWithNoCase(const char *text, const char *prefix) {
    return _strnicmp(text, prefix, std::strlen(prefix)) == 0;
}

void setReply(char *reply, int *replyLength, const char *text) {
    int n = static_cast<int>(std::strlen(text));
    if (reply) {
        int fit = n < LOGSRV_REPLY_CAPACITY ? n : LOGSRV_REPLY_CAPACITY - 1;
        std::memcpy(reply, text, fit);
        reply[fit] = '\0';
    }
    if (replyLength) *replyLength = n;
}

int argumentCount(const RecorderMessage *m) { return m->count > 0 && m->args ? m->count : 0; }

// The writes of the message in hand, reused from message to message under
// the handler mutex, so that their buffers are allocated once.
FrameWrites &frame() {
    static FrameWrites writes;
    return writes;
}

void addThinkTime(const char *type) {
    HandlerState &h = handlerState();
    if (h.lastMessageTime == 0 || !recorderSettings().thinkTimeOn) return;
    long long pause = clockNowSeconds() - h.lastMessageTime;
    if (pause > 3 && (std::strcmp(type, "CODE") == 0 || std::strcmp(type, "MULTI") == 0)) {
        char line[48];
        std::snprintf(line, sizeof line, "qw.think_time( %d );\n", static_cast<int>(pause - 2));
        frame().add("CODE", line);
    }
}

// Ends the current method part and opens the next, in one piece of CODE.
void addMethodSplit() {
    const HandlerState &h = handlerState();
    frame().add("CODE", codeformat::methodSplitLines(h.methodBaseName, h.methodPart));
}

// isFirstOccurrence, with a line in the log when the registry is full (the
// text is then written again rather than lost).
bool firstOccurrence(const char *text, const char *section) {
    bool full = false;
    bool first = isFirstOccurrence(text, section, &full);
    if (full) {
        char line[160];
        std::snprintf(line, sizeof line, "Error : uniqueness registry full (%lu bytes): a %.64s text is written again\n",
                      static_cast<unsigned long>(registryLimit()), section);
        frame().add("LOG", line);
    }
    return first;
}

void writeItem(const char *section, const char *text) {
    frame().add(section, text);
    ++handlerState().linesInMethod;
}

// One item "SECTION:text" of a MULTI message; true when it is one the host
// counts (its section is not LOG).
bool handleMultiItem(const char *item) {
    MultiItem split;
    if (!splitMultiItem(item, &split)) return false;
    const char *text = split.text;
    const char *name = split.section.c_str();

    if (startsWithNoCase(name, "IMPORTS") || startsWithNoCase(name, "VARS")) {
        if (firstOccurrence(text, name)) writeItem(name, text);
    } else if (startsWithNoCase(name, "CALLBACK")) {
        std::string key;
        const char *body;
        if (splitCallbackText(text, &key, &body)) {
            if (firstOccurrence(key.c_str(), "CALLBACK")) writeItem(name, body);
        } else {
            writeItem(name, text);
        }
    } else {
        writeItem(name, text);
    }
    return !startsWith(name, "LOG");
}

// A message whose type is the section of every argument.
void handleSingleSection(const char *type, const RecorderMessage *m) {
    for (int i = 0; i < argumentCount(m); ++i) {
        const char *arg = m->args[i];
        if (!arg) continue;
        if (startsWithNoCase(type, "IMPORT") || startsWithNoCase(type, "VARS")) {
            if (firstOccurrence(arg, type)) frame().add(type, arg);
        } else if (startsWithNoCase(type, "CALLBACK")) {
            const char *colon = std::strchr(arg, ':');
            if (!colon) continue;
            std::string key(arg, colon - arg);
            if (firstOccurrence(key.c_str(), "CALLBACK")) frame().add(type, colon + 1);
        } else {
            frame().add(type, arg);
        }
    }
}

void handleUnique(const RecorderMessage *m, char *reply, int *replyLength) {
    if (argumentCount(m) == 0 || !m->args[0]) {
        setReply(reply, replyLength, "0");
        return;
    }
    unsigned long count = 0;
    if (registerKey(m->args[0], &count) == KeyCount::Full) {
        writeSection("LOG", "Error : UNIQUE not answered: the uniqueness registry holds its limit of %lu bytes\n",
                     static_cast<unsigned long>(registryLimit()));
        setReply(reply, replyLength, "ERROR: uniqueness registry full");
        return;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%lu", count);
    setReply(reply, replyLength, text);
}

// RESERVE key n: n names of one base at once; the reply is the first of
// their n counts (the hooks number the rest on from it).
void handleReserve(const RecorderMessage *m, char *reply, int *replyLength) {
    const char *n = argumentCount(m) >= 2 ? m->args[1] : nullptr;
    char *end = nullptr;
    unsigned long times = n && *n >= '1' && *n <= '9' ? std::strtoul(n, &end, 10) : 0;
    if (times == 0 || *end != '\0' || times > kMaxReserved || !m->args[0]) {
        setReply(reply, replyLength, "ERROR: RESERVE takes a key and a count of 1 to 1000000");
        return;
    }
    unsigned long count = 0;
    if (registerKeyTimes(m->args[0], times, &count) == KeyCount::Full) {
        writeSection("LOG", "Error : RESERVE not answered: the uniqueness registry holds its limit of %lu bytes\n",
                     static_cast<unsigned long>(registryLimit()));
        setReply(reply, replyLength, "ERROR: uniqueness registry full");
        return;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%lu", count - times + 1);
    setReply(reply, replyLength, text);
}

void handleBuildInfo(const RecorderMessage *m) {
    HandlerState &h = handlerState();
    h.hasBuildInfo = argumentCount(m) > 0 && m->args[0];
    h.buildInfo = h.hasBuildInfo ? m->args[0] : "";
}

// The box is shown by a thread of the plug-in's own: the hooks and the stop
// do not wait for the user.
void handleMessageBox(const RecorderMessage *m) {
    if (argumentCount(m) > 0 && m->args[0] && !queueWarningBox(m->args[0])) {
        writeSection("LOG", "Warning box not shown (too many waiting): %.200s\n", m->args[0]);
    }
}

// A message whose writes failed or were cut short: what it wrote to those
// sections was taken back. An error reply, and a line in the log when the
// log can be written.
int replyLostWrites(const char *type, int count, const std::string &failed, char *reply, int *replyLength) {
    writeSection("LOG", "Error : %.64s message of %d arguments not stored whole: %s\n", type, count, failed.c_str());
    std::string text = "ERROR: not stored: " + failed;
    setReply(reply, replyLength, text.substr(0, 200).c_str());
    return -1;
}

int handleMessage(RecorderMessage *message, char *reply, int *replyLength) {
    HandlerState &h = handlerState();
    HandlerGuard lock;
    if (!lock.held()) return -1;
    FrameWrites &writes = frame();
    writes.clear();
    if (g_probe) g_probe(message->type);

    if (h.linesInMethod >= recorderSettings().maxMethodLength) {
        addMethodSplit();
        ++h.methodPart;
        h.linesInMethod = 0;
    }

    const char *t = message->type;
    std::string cut;
    if (const char *bars = std::strstr(t, "||")) {
        cut.assign(t, bars - t);
        t = cut.c_str();
    }

    addThinkTime(t);

    unsigned long counted = 0;
    const char *answer = "OK";
    if (startsWith(t, "MESSAGE")) {
        handleMessageBox(message);
        answer = nullptr;
    } else if (startsWith(t, "UNIQUE")) {
        handleUnique(message, reply, replyLength);
        answer = nullptr;
    } else if (std::strcmp(t, "RESERVE") == 0) {
        handleReserve(message, reply, replyLength);
        answer = nullptr;
    } else if (startsWith(t, "MULTI")) {
        for (int i = 0; i < argumentCount(message); ++i) counted += handleMultiItem(message->args[i]);
    } else if (startsWith(t, "BUILD-INFO")) {
        handleBuildInfo(message);
    } else {
        handleSingleSection(t, message);
    }

    std::string failed = writes.store();
    // The host counts the items to place its markers: told once they are
    // in the files, in one call for the whole message.
    if (counted > 0) queueProgress(counted);
    h.lastMessageTime = clockNowSeconds();
    if (!failed.empty()) return replyLostWrites(t, argumentCount(message), failed, reply, replyLength);
    if (answer) setReply(reply, replyLength, answer);
    return 0;
}

// The answer to a message whose handling failed: an error reply and a line
// in the log. Nothing here allocates.
void replyFailure(const RecorderMessage *m, char *reply, int *replyLength, const char *what) {
    writeSection("LOG", "Error : message %.64s not handled: %s\n", m->type, what);
    char text[128];
    std::snprintf(text, sizeof text, "ERROR: %s", what);
    setReply(reply, replyLength, text);
}

}  // namespace

HandlerState &handlerState() {
    static HandlerState state;
    return state;
}

HandlerGuard::HandlerGuard() {
    HandlerMutex &m = handlerMutex();
    if (!m.usable) return;
    m.lock.lock();
    held_ = true;
}

HandlerGuard::~HandlerGuard() {
    if (held_) handlerMutex().lock.unlock();
}

void createHandlerMutex() {
    handlerMutex().usable = true;
}

void closeHandlerMutex() { handlerMutex().usable = false; }

void restartThinkTime() { handlerState().lastMessageTime = clockNowSeconds(); }

// The log server's callback. No exception leaves it: the server is another
// module with a run-time of its own, which cannot catch ours.
int handleRecorderMessage(RecorderMessage *message, char *reply, int *replyLength) {
    if (!message || !message->type) {
        if (replyLength) *replyLength = 0;
        restartThinkTime();
        return -1;
    }
    try {
        return handleMessage(message, reply, replyLength);
    } catch (const std::bad_alloc &) {
        replyFailure(message, reply, replyLength, "out of memory");
    } catch (const std::exception &e) {
        replyFailure(message, reply, replyLength, e.what());
    } catch (...) {
        replyFailure(message, reply, replyLength, "unknown exception");
    }
    return -1;
}

void setHandlerProbeForTests(void (*probe)(const char *type)) { g_probe = probe; }

void beginMethodSection(const char *section) {
    HandlerState &h = handlerState();
    if (int index = codeformat::sectionIndexOfName(section)) h.methodBaseName = codeformat::methodName(index);
    h.linesInMethod = 0;
    h.methodPart = 1;
}
