// The workers: each takes a connection with complete requests, answers them
// in order (the callback runs without any lock held) and sends the replies.
#include <process.h>

#include <exception>

#include "suite/logsrv32/server.h"

namespace logsrv {
namespace {

// Workers started at most, each when a connection found none idle. The
// callback runs on them, so their stacks are generous.
const size_t kMaxWorkerCount = 8;
const unsigned kWorkerStack = 512 * 1024;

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

void Server::workerLoop() {
    std::vector<unsigned char> reply;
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
        serve(c, hold, reply);
        c->scheduled = false;
        // The polling thread closes it, or sends what is left, or reads on.
        if (c->closing || !c->out.empty() || !c->polledForRead) wakeup_.signal();
    }
}

void Server::serve(Connection *c, Hold &hold, std::vector<unsigned char> &reply) {
    while (!stopping_ && !c->closing && !c->frames.empty()) {
        Payload request = std::move(c->frames.front());
        c->frames.pop_front();
        std::shared_ptr<const Secret> secret = secret_;
        hold.unlock();

        int size = -1;
        try {
            size = answerRequest(request, *secret, &c->peer, callback_, &reply);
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
        if (wouldBlock) {
            c->out.swap(rest);  // sent by the polling thread when the peer reads again
            return;
        }
    }
}

}  // namespace logsrv
