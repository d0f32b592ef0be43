// The polling thread: one WSAPoll over the listener, the wake-up socket and
// every connection; accepts, reads requests into whole frames, sends what a
// full send buffer left over, and closes idle and finished connections.
#include <algorithm>
#include <exception>
#include <new>

#include "suite/logsrv32/server.h"

namespace logsrv {
namespace {

// Longest wait in WSAPoll: time limits are looked at again after it.
const int kPollMaxWaitMs = 250;

void setNoDelay(SOCKET s) {
    BOOL on = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&on), sizeof on);
}

}  // namespace

unsigned __stdcall Server::pollMain(void *self) {
    for (;;) {
        try {
            static_cast<Server *>(self)->pollLoop();
            return 0;
        } catch (...) {
            Sleep(10);  // out of memory for the poll set: the loop starts afresh
        }
    }
}

bool Server::waitsForPeer(const Connection &c) const {
    // Nothing of it is being answered: it waits for a request, or for the
    // peer to read the replies it has (requests may wait behind those).
    return !c.scheduled && (c.frames.empty() || !c.out.empty());
}

void Server::pollLoop() {
    std::vector<WSAPOLLFD> fds;
    std::vector<Connection *> polled;  // polled[i] is fds[i + 2]
    std::vector<unsigned char> buffer;
    std::list<std::unique_ptr<Connection>> finished;
    try {
        buffer.resize(kReadChunk);
        fds.reserve(LOGSRV_MAX_CONNECTIONS + 2);
        polled.reserve(LOGSRV_MAX_CONNECTIONS);
    } catch (const std::bad_alloc &) {
        return;  // nothing is served; the stop still returns
    }
    for (;;) {
        unsigned long long now = GetTickCount64();
        int idleMs = idleTimeoutMs_;
        int waitMs = kPollMaxWaitMs;
        fds.clear();
        polled.clear();
        fds.push_back({wakeup_.socket(), POLLIN, 0});
        fds.push_back({listener_.get(), POLLIN, 0});
        {
            Hold hold(lock_);
            if (stopping_) return;
            for (auto it = connections_.begin(); it != connections_.end();) {
                Connection &c = **it;
                if (c.inputOver && waitsForPeer(c) && c.out.empty()) c.closing = true;
                if (c.closing && !c.scheduled) {
                    auto gone = it++;
                    finished.splice(finished.end(), connections_, gone);
                    continue;
                }
                ++it;
                // Reading goes on while a request waits for its worker, so
                // that a worker rarely has to wake this thread; a peer that
                // sends ahead is held back by its own send buffer. A worker
                // that reads the connection itself has it to itself.
                c.polledForRead = !c.workerReading && !c.inputOver && !c.closing && c.out.empty() &&
                                  c.queuedBytes < kReadChunk;
                bool write = !c.closing && !c.scheduled && !c.out.empty();
                if (!c.polledForRead && !write) continue;
                fds.push_back({c.socket.get(), static_cast<SHORT>((c.polledForRead ? POLLIN : 0) | (write ? POLLOUT : 0)), 0});
                polled.push_back(&c);
                if (idleMs > 0 && waitsForPeer(c)) {
                    long long left = static_cast<long long>(c.lastActivity + idleMs) - static_cast<long long>(now);
                    waitMs = static_cast<int>(std::clamp<long long>(left + 1, 0, waitMs));
                }
            }
            pollerWaiting_ = true;
        }
        finished.clear();  // closes their sockets

        int ready = WSAPoll(fds.data(), static_cast<ULONG>(fds.size()), waitMs);
        {
            Hold hold(lock_);
            pollerWaiting_ = false;
        }
        if (ready < 0) {
            Sleep(10);  // out of resources for a moment; try again
            continue;
        }
        if (fds[0].revents) wakeup_.drain();
        for (size_t i = 0; i < polled.size(); ++i) {
            SHORT r = fds[i + 2].revents;
            if (r & POLLOUT) flushOut(polled[i]);
            if (r & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) readFrom(polled[i], buffer);
        }
        if (fds[1].revents) acceptPending();
        closeIdle(GetTickCount64(), idleTimeoutMs_);
    }
}

void Server::acceptPending() {
    for (;;) {
        Socket s(accept(listener_.get(), nullptr, nullptr));
        if (!s.valid()) {
            if (WSAGetLastError() == WSAECONNRESET) continue;  // that client already left
            return;  // WSAEWOULDBLOCK: nothing more is waiting
        }
        u_long nonBlocking = 1;
        if (ioctlsocket(s.get(), FIONBIO, &nonBlocking) != 0) continue;
        setNoDelay(s.get());
        Hold hold(lock_);
        size_t open = 0;
        for (const auto &c : connections_) open += !c->closing;
        // A new hook always gets in while some connection only waits.
        if (open >= LOGSRV_MAX_CONNECTIONS && !evictIdle()) continue;  // closed at once
        try {
            auto c = std::make_unique<Connection>(std::move(s), GetTickCount64());
            c->readable.reset(WSACreateEvent());
            if (!c->readable || WSAEventSelect(c->socket.get(), c->readable.get(), FD_READ | FD_CLOSE) != 0) continue;
            connections_.push_back(std::move(c));
        } catch (const std::bad_alloc &) {
            continue;
        }
    }
}

bool Server::evictIdle() {
    // The connection that has waited longest for its peer goes; while the
    // recording has a secret, one that has not presented it goes first.
    bool secretSet = secret_->set;
    Connection *victim = nullptr;
    for (const auto &p : connections_) {
        Connection &c = *p;
        if (c.closing || !waitsForPeer(c)) continue;
        if (!victim) {
            victim = &c;
            continue;
        }
        bool cStranger = secretSet && !c.peer.authenticated, vStranger = secretSet && !victim->peer.authenticated;
        if (cStranger != vStranger ? cStranger : c.lastActivity < victim->lastActivity) victim = &c;
    }
    if (!victim) return false;
    victim->closing = true;
    victim->socket.reset();  // no worker holds it
    return true;
}

bool Server::receive(Connection *c, std::vector<unsigned char> &buffer, std::list<Payload> *frames, bool *over) {
    try {
        size_t room = 0;
        unsigned char *direct = c->in.room(kReadChunk, 4 * kReadChunk, &room);
        char *into = reinterpret_cast<char *>(direct ? direct : buffer.data());
        int n = recv(c->socket.get(), into, static_cast<int>(direct ? room : buffer.size()), 0);
        if (direct) c->in.filled(n > 0 ? static_cast<size_t>(n) : 0, frames);
        if (n < 0 && WSAGetLastError() == WSAEWOULDBLOCK) return false;
        *over = n <= 0 || (!direct && !c->in.feed(buffer.data(), static_cast<size_t>(n), frames));
    } catch (const std::exception &) {
        *over = true;  // no memory for this request: this connection ends, the others go on
    }
    return true;
}

void Server::takeFrames(Connection *c, std::list<Payload> &frames, bool over) {
    c->lastActivity = GetTickCount64();
    c->inputOver = c->inputOver || over;
    // A frame cut short by the end of input is dropped; whole ones before it are answered.
    for (const auto &f : frames) c->queuedBytes += 4 + f.size();  // header included: empty frames count too
    c->frames.splice(c->frames.end(), frames);
}

void Server::readFrom(Connection *c, std::vector<unsigned char> &buffer) {
    {
        Hold hold(lock_);
        if (c->workerReading || c->closing) return;
        c->pollerReading = true;
    }
    std::list<Payload> frames;
    bool over = false;
    bool got = receive(c, buffer, &frames, &over);
    Hold hold(lock_);
    c->pollerReading = false;
    if (!got) return;
    takeFrames(c, frames, over);
    schedule(c);
}

void Server::schedule(Connection *c) {
    if (c->scheduled || c->closing || c->frames.empty() || !c->out.empty() || stopping_) return;
    c->scheduled = true;
    enqueue(c);
    if (readyCount_ > static_cast<size_t>(idleWorkers_)) startWorker();
    workReady_.wakeOne();
}

void Server::enqueue(Connection *c) {
    c->nextReady = nullptr;
    (readyTail_ ? readyTail_->nextReady : readyHead_) = c;
    readyTail_ = c;
    ++readyCount_;
}

void Server::flushOut(Connection *c) {
    int n = send(c->socket.get(), reinterpret_cast<const char *>(c->out.data()), static_cast<int>(c->out.size()), 0);
    Hold hold(lock_);
    if (n < 0 && WSAGetLastError() == WSAEWOULDBLOCK) return;
    if (n <= 0) {
        c->closing = true;
        return;
    }
    c->out.erase(c->out.begin(), c->out.begin() + n);
    c->lastActivity = GetTickCount64();
    if (!c->out.empty()) return;
    std::vector<unsigned char>().swap(c->out);
    schedule(c);
}

void Server::closeIdle(unsigned long long now, int idleMs) {
    if (idleMs <= 0) return;
    Hold hold(lock_);
    for (const auto &p : connections_) {
        Connection &c = *p;
        if (!c.closing && waitsForPeer(c) && now - c.lastActivity >= static_cast<unsigned long long>(idleMs))
            c.closing = true;
    }
}

}  // namespace logsrv
