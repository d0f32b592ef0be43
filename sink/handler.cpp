#include "sink/handler.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/progress.h"
#include "core/clock.h"
#include "sink/registry.h"
#include "sink/sections.h"
#include "settings/recorder.h"
#include "win/handle.h"
#include "win/msgbox.h"

namespace {

constexpr char kCallbackSeparator[] = ":QWcb67@712:";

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

void writeItem(const char *section, const char *text) {
    writeSection(section, "%s", text);
    ++handlerState().linesInMethod;
}

// One item "SECTION:text" of a MULTI message.
void handleMultiItem(const char *item) {
    if (!item) return;
    const char *colon = std::strchr(item, ':');
    if (!colon) return;
    std::string section(item, colon - item);
    const char *text = colon + 1;
    const char *name = section.c_str();

    if (startsWithNoCase(name, "IMPORTS") || startsWithNoCase(name, "VARS")) {
        if (isFirstOccurrence(text, name)) writeItem(name, text);
    } else if (startsWithNoCase(name, "CALLBACK")) {
        const char *sep = std::strstr(text, kCallbackSeparator);
        if (sep) {
            std::string key(text, sep - text);
            if (isFirstOccurrence(key.c_str(), "CALLBACK")) writeItem(name, sep + sizeof kCallbackSeparator - 1);
        } else {
            writeItem(name, text);
        }
    } else {
        writeItem(name, text);
    }
    if (!startsWith(name, "LOG")) notifyProgress("");
}

// A message whose type is the section of every argument.
void handleSingleSection(const char *type, const RecorderMessage *m) {
    for (int i = 0; i < argumentCount(m); ++i) {
        const char *arg = m->args[i];
        if (!arg) continue;
        if (startsWithNoCase(type, "IMPORT") || startsWithNoCase(type, "VARS")) {
            if (isFirstOccurrence(arg, type)) writeSection(type, "%s", arg);
        } else if (startsWithNoCase(type, "CALLBACK")) {
            const char *colon = std::strchr(arg, ':');
            if (!colon) continue;
            std::string key(arg, colon - arg);
            if (isFirstOccurrence(key.c_str(), "CALLBACK")) writeSection(type, "%s", colon + 1);
        } else {
            writeSection(type, "%s", arg);
        }
    }
}

void handleUnique(const RecorderMessage *m, char *reply, int *replyLength) {
    char *count = argumentCount(m) > 0 && m->args[0] ? registerKey(m->args[0]) : nullptr;
    setReply(reply, replyLength, count ? count : "0");
    std::free(count);
}

void handleMessageBox(const RecorderMessage *m) {
    if (argumentCount(m) > 0 && m->args[0]) {
        win::messageBox(nullptr, m->args[0], "Warning", MB_ICONWARNING | MB_SYSTEMMODAL);
    }
}

void handleBuildInfo(const RecorderMessage *m) {
    HandlerState &h = handlerState();
    h.hasBuildInfo = argumentCount(m) > 0 && m->args[0];
    h.buildInfo = h.hasBuildInfo ? m->args[0] : "";
}

}  // namespace

HandlerState &handlerState() {
    static HandlerState state;
    return state;
}

void createHandlerMutex() {
    // A second start while a server runs keeps the mutex that server uses.
    if (!handlerMutex()) handlerMutex().reset(CreateMutexA(nullptr, FALSE, nullptr));
}

void closeHandlerMutex() { handlerMutex().reset(); }

void restartThinkTime() { handlerState().lastMessageTime = clockNowSeconds(); }

int handleRecorderMessage(RecorderMessage *message, char *reply, int *replyLength) {
    HandlerState &h = handlerState();
    if (!message || !message->type) {
        if (replyLength) *replyLength = 0;
        restartThinkTime();
        return -1;
    }
    HANDLE mutex = handlerMutex().get();
    if (!mutex) return -1;
    DWORD wait = WaitForSingleObject(mutex, INFINITE);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return -1;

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
    ReleaseMutex(mutex);
    return 0;
}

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
