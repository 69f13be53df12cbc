#include "service/WaitingRoom.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

namespace {

using TClock = TConnectionStream::TClock;

// Polling is cut into slices so that closing is noticed soon.
constexpr std::chrono::milliseconds LongestPoll(100);

} // namespace

TWaitingRoom::TWaitingRoom(TReady Ready) : v_Ready(std::move(Ready))
{
    if (::pipe2(v_Wake, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the waiting room's pipe");
    v_Thread = std::thread([this] { Run(); });
}

TWaitingRoom::~TWaitingRoom()
{
    Close();
    v_Thread.join();
    ::close(v_Wake[0]);
    ::close(v_Wake[1]);
}

void TWaitingRoom::Add(std::unique_ptr<TWaitingConnection> Connection)
{
    std::lock_guard lock(v_Mutex);
    if (v_Closed)
        return;
    v_Arrived.push_back(std::move(Connection));
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(v_Wake[1], &wake, 1);
}

void TWaitingRoom::Close()
{
    {
        std::lock_guard lock(v_Mutex);
        v_Closed = true;
        v_Arrived.clear();
    }
    v_Closing = true;
}

void TWaitingRoom::Run()
{
    std::vector<std::unique_ptr<TWaitingConnection>> waiting;
    std::vector<pollfd> pollers;
    while (!v_Closing) {
        std::vector<std::unique_ptr<TWaitingConnection>> arrived;
        {
            std::lock_guard lock(v_Mutex);
            arrived.swap(v_Arrived);
        }
        for (auto& connection : arrived)
            if (!Look(connection, true))
                waiting.push_back(std::move(connection));
        TClock::time_point nearest = TClock::now() + LongestPoll;
        pollers.assign(1, pollfd{v_Wake[0], POLLIN, 0});
        for (const auto& connection : waiting) {
            pollers.push_back(
                pollfd{connection->Stream->socket(), connection->Stream->GetWantedEvents(), 0});
            nearest = std::min(nearest, connection->Stream->HasRequestBegun()
                                            ? connection->Stream->GetHeadDeadline()
                                            : connection->IdleUntil);
        }
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(nearest - TClock::now());
        ::poll(pollers.data(), pollers.size(), int(std::max<long>(wait.count(), 0) + 1));
        char drained[64];
        while (::read(v_Wake[0], drained, sizeof(drained)) > 0) {
        }
        // Every connection is looked at for its time, those with news read too.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < waiting.size(); ++i)
            if (!Look(waiting[i], pollers[i + 1].revents != 0))
                waiting[kept++] = std::move(waiting[i]);
        waiting.resize(kept);
    }
}

bool TWaitingRoom::Look(std::unique_ptr<TWaitingConnection>& Connection, bool HasNews)
{
    TConnectionStream& stream = *Connection->Stream;
    switch (HasNews ? stream.Prefetch() : TConnectionStream::THead::Incomplete) {
    case TConnectionStream::THead::Complete:
        v_Ready(std::move(Connection));
        return true;
    case TConnectionStream::THead::Failed:
        stream.ReplyToFailure();
        Connection.reset();
        return true;
    case TConnectionStream::THead::Incomplete:
        break;
    }
    const TClock::time_point now = TClock::now();
    if (stream.HasRequestBegun() && now >= stream.GetHeadDeadline()) {
        stream.SetFailure(TConnectionStream::TFailure::TimedOut);
        stream.ReplyToFailure();
        Connection.reset();
        return true;
    }
    if (!stream.HasRequestBegun() && now >= Connection->IdleUntil) {
        Connection.reset();
        return true;
    }
    return false;
}
