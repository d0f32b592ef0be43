#include "sink/hostcalls.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "core/progress.h"
#include "win/msgbox.h"

namespace {

// Boxes waiting behind an open one; more are dropped.
constexpr size_t kMaxWaitingBoxes = 32;
// How long the stop lets queued calls reach a host that answers.
constexpr auto kDrainTime = std::chrono::milliseconds(1000);

BoxShower g_boxShower = nullptr;

// What one thread delivers. Shared by the thread and the plug-in, so that a
// thread that the host holds past the stop still finds it.
struct Lane {
    std::mutex mutex;
    std::condition_variable changed;
    // Set under the mutex; read without it between the calls of a batch.
    std::atomic<bool> stopping{false};
    bool busy = false;
    unsigned long pending = 0;       // progress: texts to send; boxes: texts.size()
    std::deque<std::string> texts;   // box texts
    void (*deliver)(const std::string &text) = nullptr;
};

void deliverProgress(const std::string &) { notifyProgress(""); }

void deliverBox(const std::string &text) {
    const UINT style = MB_ICONWARNING | MB_SYSTEMMODAL;
    if (g_boxShower) g_boxShower(text.c_str(), "Warning", style);
    else win::messageBox(nullptr, text.c_str(), "Warning", style);
}

DWORD WINAPI laneMain(void *parameter) {
    auto *given = static_cast<std::shared_ptr<Lane> *>(parameter);
    std::shared_ptr<Lane> lane = std::move(*given);
    delete given;
    // The reference taken at the thread's creation keeps this code loaded
    // until the thread has left it.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&laneMain), &self);
    for (;;) {
        std::string text;
        unsigned long calls = 1;
        {
            std::unique_lock<std::mutex> lock(lane->mutex);
            lane->busy = false;
            lane->changed.notify_all();
            lane->changed.wait(lock, [&] { return lane->stopping || lane->pending > 0; });
            if (lane->stopping) break;
            if (!lane->texts.empty()) {
                text = std::move(lane->texts.front());
                lane->texts.pop_front();
                --lane->pending;
            } else {
                // Progress: every call waiting, one after the other, for
                // one wake of this thread.
                calls = lane->pending;
                lane->pending = 0;
            }
            lane->busy = true;
        }
        for (unsigned long i = 0; i < calls && !lane->stopping; ++i) {
            try {
                lane->deliver(text);
            } catch (...) {
                // Nothing of ours may end the thread early; the call is lost.
            }
        }
    }
    lane.reset();
    if (self) FreeLibraryAndExitThread(self, 0);
    return 0;
}

struct Lanes {
    std::mutex mutex;  // guards the two pointers, not what they point to
    std::shared_ptr<Lane> progress;
    std::shared_ptr<Lane> boxes;
};

Lanes &lanes() {
    static Lanes l;
    return l;
}

std::shared_ptr<Lane> startLane(void (*deliver)(const std::string &)) {
    auto lane = std::make_shared<Lane>();
    lane->deliver = deliver;
    // The thread's own reference to the module, released as it ends.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&laneMain), &self);
    auto *given = new std::shared_ptr<Lane>(lane);
    HANDLE thread = CreateThread(nullptr, 0, laneMain, given, 0, nullptr);
    if (!thread) {
        delete given;
        if (self) FreeLibrary(self);
        return nullptr;
    }
    CloseHandle(thread);
    return lane;
}

void endLane(const std::shared_ptr<Lane> &lane, std::chrono::steady_clock::time_point drainUntil) {
    if (!lane) return;
    std::unique_lock<std::mutex> lock(lane->mutex);
    lane->changed.wait_until(lock, drainUntil, [&] { return lane->pending == 0 && !lane->busy; });
    lane->stopping = true;
    lane->pending = 0;
    lane->texts.clear();
    lane->changed.notify_all();
}

std::shared_ptr<Lane> current(std::shared_ptr<Lane> Lanes::*which) {
    Lanes &l = lanes();
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.*which;
}

bool idle(const std::shared_ptr<Lane> &lane, std::chrono::steady_clock::time_point until) {
    if (!lane) return true;
    std::unique_lock<std::mutex> lock(lane->mutex);
    return lane->changed.wait_until(lock, until, [&] { return lane->pending == 0 && !lane->busy; });
}

}  // namespace

void startHostCalls() {
    stopHostCalls();
    auto progress = startLane(deliverProgress);
    auto boxes = startLane(deliverBox);
    Lanes &l = lanes();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.progress = std::move(progress);
    l.boxes = std::move(boxes);
}

void stopHostCalls() {
    std::shared_ptr<Lane> progress, boxes;
    {
        Lanes &l = lanes();
        std::lock_guard<std::mutex> lock(l.mutex);
        progress = std::move(l.progress);
        boxes = std::move(l.boxes);
    }
    auto drainUntil = std::chrono::steady_clock::now() + kDrainTime;
    endLane(progress, drainUntil);
    endLane(boxes, drainUntil);
}

void queueProgress(unsigned long count) {
    std::shared_ptr<Lane> lane = current(&Lanes::progress);
    if (!lane || count == 0) return;
    std::lock_guard<std::mutex> lock(lane->mutex);
    if (lane->stopping) return;
    lane->pending += count;
    lane->changed.notify_all();
}

bool queueWarningBox(const char *text) {
    std::shared_ptr<Lane> lane = current(&Lanes::boxes);
    if (!lane) return false;
    std::lock_guard<std::mutex> lock(lane->mutex);
    if (lane->stopping || lane->texts.size() >= kMaxWaitingBoxes) return false;
    lane->texts.emplace_back(text ? text : "");
    ++lane->pending;
    lane->changed.notify_all();
    return true;
}

bool waitHostCallsIdle(unsigned milliseconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    return idle(current(&Lanes::progress), until) && idle(current(&Lanes::boxes), until);
}

void setBoxShowerForTests(BoxShower shower) { g_boxShower = shower; }
