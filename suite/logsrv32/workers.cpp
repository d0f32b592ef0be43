// The workers: each takes the connection at the head of the queue, answers
// its oldest request (the callback runs without any lock held), sends the
// reply, and puts the connection back at the tail when it has more. So every
// connection gets one request answered per turn, and a peer that never stops
// sending costs only its own share. While no other connection waits for a
// worker, the worker goes on reading its connection itself for a moment, so
// that a busy hook is served without a detour through the polling thread.
#include <process.h>

#include <exception>

#include "suite/logsrv32/server.h"

namespace logsrv {
namespace {

// Workers started at most, each when a connection found none idle. The
// callback runs on them, so their stacks are generous.
const size_t kMaxWorkerCount = 16;
const unsigned kWorkerStack = 512 * 1024;
// How long a worker waits for the next request of its connection before it
// hands the connection back to the polling thread.
const DWORD kHoldMs = 50;

}  // namespace

void Server::startWorker() {
    if (workers_.size() >= kMaxWorkerCount || workers_.size() == workers_.capacity()) return;
    uintptr_t h = _beginthreadex(nullptr, kWorkerStack, workerMain, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (h) workers_.emplace_back(reinterpret_cast<HANDLE>(h));  // capacity is reserved: no throw
}

size_t Server::maxWorkerCount() { return kMaxWorkerCount; }

unsigned __stdcall Server::workerMain(void *self) {
    static_cast<Server *>(self)->workerLoop();
    return 0;
}

bool Server::othersWait() const {
    // Queued connections that no idle worker is about to take.
    return readyCount_ > static_cast<size_t>(idleWorkers_);
}

void Server::wakePoller() {
    if (pollerWaiting_) wakeup_.signal();
}

void Server::workerLoop() {
    std::vector<unsigned char> reply, buffer;
    Message message;  // decodes every request of this worker
    try {
        buffer.resize(kReadChunk);
    } catch (const std::exception &) {
        return;  // the other workers serve
    }
    Hold hold(lock_);
    for (;;) {
        while (!stopping_ && !readyHead_) {
            ++idleWorkers_;
            workReady_.wait(lock_);
            --idleWorkers_;
        }
        if (stopping_) return;
        Connection *c = readyHead_;
        readyHead_ = c->nextReady;
        if (!readyHead_) readyTail_ = nullptr;
        --readyCount_;
        // One request per turn: a connection with more goes to the back of
        // the queue, behind every other connection that waits for a worker.
        answerOne(c, hold, message, reply);
        if (hasMore(c, hold, buffer)) {
            enqueue(c);
            continue;
        }
        c->scheduled = false;
        // The polling thread closes it, sends what is left, or reads on.
        if (c->closing || !c->out.empty() || !c->polledForRead) wakePoller();
    }
}

bool Server::hasMore(Connection *c, Hold &hold, std::vector<unsigned char> &buffer) {
    if (stopping_ || c->closing || !c->out.empty()) {
        c->workerReading = false;
        c->polledForRead = false;  // the polling thread must take it back into its set
        return false;
    }
    return !c->frames.empty() || readWhileBusy(c, hold, buffer);
}

void Server::answerOne(Connection *c, Hold &hold, Message &message, std::vector<unsigned char> &reply) {
    if (stopping_ || c->closing || c->frames.empty()) return;
    Payload request = std::move(c->frames.front());
    c->frames.pop_front();
    c->queuedBytes -= 4 + request.size();
    std::shared_ptr<const Secret> secret = secret_;
    hold.unlock();

    int size = -1;
    try {
        size = answerRequest(request, *secret, &c->peer, callback_, &message, &reply);
    } catch (const std::exception &) {
        // Out of memory for this request: its connection ends, the host goes on.
    }
    request = Payload();
    int sent = 0;
    while (size > 0 && sent < size) {
        int n = send(c->socket.get(), reinterpret_cast<const char *>(reply.data()) + sent, size - sent, 0);
        if (n <= 0) break;
        sent += n;
    }
    bool wouldBlock = size > 0 && sent < size && WSAGetLastError() == WSAEWOULDBLOCK;
    std::vector<unsigned char> rest;
    if (wouldBlock) {
        try {
            rest.assign(reply.begin() + sent, reply.begin() + size);
        } catch (const std::exception &) {
            wouldBlock = false;
        }
    }

    hold.relock();
    if (size < 0 || (sent < size && !wouldBlock)) {
        c->closing = true;
        return;
    }
    c->lastActivity = GetTickCount64();
    if (wouldBlock) c->out.swap(rest);  // sent by the polling thread when the peer reads again
}

// Reads the connection while it is quiet for less than kHoldMs and no other
// connection waits for a worker (none idle to take it). True when requests
// have come to answer; the connection then stays out of the polling
// thread's set until a worker finds it with none.
bool Server::readWhileBusy(Connection *c, Hold &hold, std::vector<unsigned char> &buffer) {
    if (c->inputOver || othersWait() || c->pollerReading) {
        c->workerReading = false;
        c->polledForRead = false;  // the polling thread must take it back into its set
        return false;
    }
    c->workerReading = true;
    hold.unlock();
    std::list<Payload> frames;
    bool over = false, got = false, leave = false;
    while (frames.empty() && !over && !leave) {
        if (receive(c, buffer, &frames, &over)) {
            got = true;
            continue;
        }
        leave = WaitForSingleObject(c->readable.get(), kHoldMs) != WAIT_OBJECT_0;
        WSANETWORKEVENTS events;
        WSAEnumNetworkEvents(c->socket.get(), c->readable.get(), &events);  // resets the event
        hold.relock();
        leave = leave || stopping_ || othersWait();
        hold.unlock();
    }
    hold.relock();
    if (got) takeFrames(c, frames, over);
    if (!c->frames.empty()) return true;
    c->workerReading = false;
    c->polledForRead = false;
    return false;
}

}  // namespace logsrv
