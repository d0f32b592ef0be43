#include "sink/handler.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "core/clock.h"
#include "settings/recorder.h"
#include "sink/hostcalls.h"
#include "sink/multiitems.h"
#include "sink/registry.h"
#include "sink/sections.h"
#include "win/handle.h"

namespace {

void (*g_probe)(const char *type) = nullptr;

win::Handle &handlerMutex() {
    static win::Handle mutex;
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

void writeThinkTime(const char *type) {
    HandlerState &h = handlerState();
    long long now = clockNowSeconds();
    if (h.lastMessageTime == 0 || !recorderSettings().thinkTimeOn) return;
    long long pause = now - h.lastMessageTime;
    if (pause > 3 && (std::strcmp(type, "CODE") == 0 || std::strcmp(type, "MULTI") == 0)) {
        writeSection("CODE", "qw.think_time( %d );\n", static_cast<int>(pause - 2));
    }
}

// isFirstOccurrence, with a line in the log when the registry is full (the
// text is then written again rather than lost).
bool firstOccurrence(const char *text, const char *section) {
    bool full = false;
    bool first = isFirstOccurrence(text, section, &full);
    if (full) {
        writeSection("LOG", "Error : uniqueness registry full (%lu bytes): a %.64s text is written again\n",
                     static_cast<unsigned long>(registryLimit()), section);
    }
    return first;
}

void writeItem(const char *section, const char *text) {
    writeSection(section, "%s", text);
    ++handlerState().linesInMethod;
}

// One item "SECTION:text" of a MULTI message.
void handleMultiItem(const char *item) {
    MultiItem split;
    if (!splitMultiItem(item, &split)) return;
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
    if (!startsWith(name, "LOG")) queueProgress();
}

// A message whose type is the section of every argument.
void handleSingleSection(const char *type, const RecorderMessage *m) {
    for (int i = 0; i < argumentCount(m); ++i) {
        const char *arg = m->args[i];
        if (!arg) continue;
        if (startsWithNoCase(type, "IMPORT") || startsWithNoCase(type, "VARS")) {
            if (firstOccurrence(arg, type)) writeSection(type, "%s", arg);
        } else if (startsWithNoCase(type, "CALLBACK")) {
            const char *colon = std::strchr(arg, ':');
            if (!colon) continue;
            std::string key(arg, colon - arg);
            if (firstOccurrence(key.c_str(), "CALLBACK")) writeSection(type, "%s", colon + 1);
        } else {
            writeSection(type, "%s", arg);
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

// Holds the handler mutex for a scope.
class HandlerLock {
public:
    explicit HandlerLock(HANDLE mutex) : mutex_(mutex) {
        DWORD wait = mutex ? WaitForSingleObject(mutex, INFINITE) : WAIT_FAILED;
        held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    ~HandlerLock() {
        if (held_) ReleaseMutex(mutex_);
    }
    HandlerLock(const HandlerLock &) = delete;
    HandlerLock &operator=(const HandlerLock &) = delete;
    bool held() const { return held_; }

private:
    HANDLE mutex_;
    bool held_ = false;
};

int handleMessage(RecorderMessage *message, char *reply, int *replyLength) {
    HandlerState &h = handlerState();
    HandlerLock lock(handlerMutex().get());
    if (!lock.held()) return -1;
    if (g_probe) g_probe(message->type);

    if (h.linesInMethod >= recorderSettings().maxMethodLength) {
        splitMethod();
        ++h.methodPart;
        h.linesInMethod = 0;
    }

    std::string type = message->type;
    size_t bars = type.find("||");
    if (bars != std::string::npos) type.resize(bars);
    const char *t = type.c_str();

    writeThinkTime(t);

    if (startsWith(t, "MESSAGE")) {
        handleMessageBox(message);
    } else if (startsWith(t, "UNIQUE")) {
        handleUnique(message, reply, replyLength);
    } else if (startsWith(t, "MULTI")) {
        for (int i = 0; i < argumentCount(message); ++i) handleMultiItem(message->args[i]);
        setReply(reply, replyLength, "OK");
    } else if (startsWith(t, "BUILD-INFO")) {
        handleBuildInfo(message);
        setReply(reply, replyLength, "OK");
    } else {
        handleSingleSection(t, message);
        setReply(reply, replyLength, "OK");
    }

    h.lastMessageTime = clockNowSeconds();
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

void createHandlerMutex() {
    // Kept when there is one already.
    if (!handlerMutex()) handlerMutex().reset(CreateMutexA(nullptr, FALSE, nullptr));
}

void closeHandlerMutex() { handlerMutex().reset(); }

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

void splitMethod() {
    const HandlerState &h = handlerState();
    const char *base = h.methodBaseName.c_str();
    int n = h.methodPart;
    writeSection("CODE", "return %s%d();\n", base, n);
    if (n == 1) {
        writeSection("CODE", "}//end of %s\n\n\n", base);
    } else {
        writeSection("CODE", "}//end of %s%d\n\n\n", base, n - 1);
    }
    writeSection("CODE", "// Public function : %s%d \n", base, n);
    writeSection("CODE", "public int %s%d() throws Throwable {\n", base, n);
}

void setMethodBaseName(const char *section) {
    if (!section) return;
    HandlerState &h = handlerState();
    if (std::strcmp(section, "Actions") == 0) h.methodBaseName = "action";
    else if (std::strcmp(section, "vuser_init") == 0) h.methodBaseName = "init";
    else if (std::strcmp(section, "vuser_end") == 0) h.methodBaseName = "end";
}

void beginMethodSection(const char *section) {
    setMethodBaseName(section);
    HandlerState &h = handlerState();
    h.linesInMethod = 0;
    h.methodPart = 1;
}
