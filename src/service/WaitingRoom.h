#pragma once

#include "service/ConnectionGate.h"
#include "service/ConnectionStream.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A connection between requests: admitted by the gate, waiting for its next request's
// head, or served by a worker.
struct TWaitingConnection
{
    std::unique_ptr<TConnectionStream> Stream;
    TConnectionGate::TTicket Ticket;
    std::size_t Served = 0;
    // When it is dropped if its next request has not begun.
    TConnectionStream::TClock::time_point IdleUntil;
};

// Where connections wait for their next request's head, all on one thread that polls
// them, so that a client sending slowly or nothing holds no worker: a connection goes on to
// Ready once a whole head has come, and is dropped when its head is late (408), too large
// (431), or its next request does not begin in time.
class TWaitingRoom
{
public:
    using TReady = std::function<void(std::unique_ptr<TWaitingConnection>)>;

    explicit TWaitingRoom(TReady Ready);
    // Drops every waiting connection.
    ~TWaitingRoom();
    TWaitingRoom(const TWaitingRoom&) = delete;
    TWaitingRoom& operator=(const TWaitingRoom&) = delete;

    // From any thread; dropped when the room has closed.
    void Add(std::unique_ptr<TWaitingConnection> Connection);
    // Drops the waiting connections and every one added later.
    void Close();

private:
    void Run();
    // True when the connection is done with here: passed on or dropped. Without news from
    // its client only its time is looked at.
    bool Look(std::unique_ptr<TWaitingConnection>& Connection, bool HasNews);

    TReady v_Ready;
    int v_Wake[2] = {-1, -1};
    std::mutex v_Mutex;
    std::vector<std::unique_ptr<TWaitingConnection>> v_Arrived;
    bool v_Closed = false;
    std::atomic<bool> v_Closing{false};
    std::thread v_Thread;
};
