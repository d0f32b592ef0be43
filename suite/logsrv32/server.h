// One running log server: a listening socket on 127.0.0.1, one thread that
// waits on every socket at once with WSAPoll (accepting, reading, closing),
// and a few workers that answer the complete requests. Each connection has
// at most one request with a worker, so its requests are answered one at a
// time and in order; a slow callback holds up only its own connection. A
// worker answers one request of a connection per turn, then takes the next
// connection in the queue, so no connection can keep a worker to itself.
#pragma once
#include <winsock2.h>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "companion/logsrv32.h"
#include "suite/logsrv32/frame.h"
#include "suite/logsrv32/request.h"
#include "suite/logsrv32/socket.h"
#include "suite/logsrv32/sync.h"
#include "suite/logsrv32/wakeup.h"
#include "win/handle.h"

namespace logsrv {

class Server {
public:
    // Starts a server; yields 0 and the server, or a LOGSRV_ERR_ code.
    static int launch(int port, RecorderCallback callback, std::unique_ptr<Server> *out);
    // Stops accepting, waits for running callbacks, joins every thread and
    // closes every connection. Must not run on one of the server's threads.
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    const std::string &address() const { return address_; }
    int port() const { return port_; }
    void setSecret(const char *secret, bool required);
    void setIdleTimeout(int milliseconds);

private:
    struct Connection {
        Connection(Socket s, unsigned long long now) : socket(std::move(s)), lastActivity(now) {}
        Socket socket;
        win::Handle readable;      // set by FD_READ / FD_CLOSE, for a worker that waits on the socket
        FrameAssembler in;         // the reader's: the polling thread, or the worker that holds it
        Peer peer;                 // the worker's that holds the connection
        // Under lock_:
        std::list<Payload> frames;       // complete requests not yet taken
        size_t queuedBytes = 0;          // their payload bytes
        std::vector<unsigned char> out;  // reply bytes a full send buffer left over
        bool scheduled = false;          // queued for or held by a worker
        bool inputOver = false;          // the peer closed, failed or was refused: no more reading
        bool closing = false;            // to be closed as soon as no worker holds it
        bool polledForRead = false;      // in the polling thread's current read set
        bool pollerReading = false;      // the polling thread is receiving from it
        bool workerReading = false;      // the workers receive from it while it stays scheduled
        unsigned long long lastActivity; // a byte received or sent (GetTickCount64)
        Connection *nextReady = nullptr; // the queue of connections for the workers
    };

    Server() = default;
    int open(int port, RecorderCallback callback);
    void stop();

    // The polling thread (poller.cpp).
    static unsigned __stdcall pollMain(void *self);
    void pollLoop();
    void acceptPending();
    bool evictIdle();  // lock_ held
    void readFrom(Connection *c, std::vector<unsigned char> &buffer);
    // One recv into the connection's frames: false when nothing had come
    // (would block); `over` when the input has ended or was refused.
    bool receive(Connection *c, std::vector<unsigned char> &buffer, std::list<Payload> *frames, bool *over);
    void takeFrames(Connection *c, std::list<Payload> &frames, bool over);  // lock_ held
    void flushOut(Connection *c);
    void schedule(Connection *c);  // lock_ held
    void enqueue(Connection *c);   // lock_ held: at the tail of the workers' queue
    void closeIdle(unsigned long long now, int idleMs);
    bool waitsForPeer(const Connection &c) const;  // lock_ held

    // The workers (workers.cpp).
    static unsigned __stdcall workerMain(void *self);
    void workerLoop();
    void answerOne(Connection *c, Hold &hold, Message &message, std::vector<unsigned char> &reply);
    // After its turn: the connection has a request to answer (read by the
    // worker while no other connection waits); false hands it back.
    bool hasMore(Connection *c, Hold &hold, std::vector<unsigned char> &buffer);
    bool readWhileBusy(Connection *c, Hold &hold, std::vector<unsigned char> &buffer);
    void wakePoller();        // lock_ held
    bool othersWait() const;  // lock_ held
    void startWorker();  // lock_ held
    static size_t maxWorkerCount();

    // Bytes read from a connection at once; a payload still lacking at
    // least this many is received straight into its own buffer.
    static const size_t kReadChunk = 64 * 1024;

    WinsockSession winsock_;  // first in, last out
    RecorderCallback callback_ = nullptr;
    Socket listener_;
    Wakeup wakeup_;
    win::Handle pollThread_;
    std::atomic<int> idleTimeoutMs_{60000};
    std::string address_;
    int port_ = 0;

    Lock lock_;
    Condition workReady_;
    // Under lock_:
    bool stopping_ = false;
    bool pollerWaiting_ = false;  // in WSAPoll with the set it built
    std::shared_ptr<const Secret> secret_ = std::make_shared<Secret>();
    // Connections with requests for a worker, oldest first (linked through
    // nextReady, so that queueing never allocates).
    Connection *readyHead_ = nullptr, *readyTail_ = nullptr;
    size_t readyCount_ = 0;
    std::vector<win::Handle> workers_;    // capacity reserved at the start
    int idleWorkers_ = 0;
    // The list belongs to the polling thread; a connection leaves it only
    // when no worker holds it.
    std::list<std::unique_ptr<Connection>> connections_;
};

}  // namespace logsrv
