/*
 * Opens a loopback TCP connection bound to a chosen source address, then lets a test write raw
 * bytes and drain whatever the service sends back. Every received byte goes into one buffer, so
 * the status line of a reply can still be read after the service has closed the connection. Send
 * and IsClosed share the closed flag: once a read sees end of stream or an error, later sends fail
 * at once without touching the socket.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

TRawConnection::TRawConnection(int Port, const char* From)
{
    v_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // When the socket cannot be made, v_Connected stays false so IsConnected reports the failure,
    // and the destructor skips close.
    if (v_Socket < 0)
        return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, From, &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(std::uint16_t(Port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    // Binding before connecting fixes the source address the service sees; the zeroed local port
    // lets the system pick one. A failed bind skips the connect.
    v_Connected = ::bind(v_Socket, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0 &&
                  ::connect(v_Socket, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) == 0;
}

TRawConnection::~TRawConnection()
{
    if (v_Socket >= 0)
        ::close(v_Socket);
}

bool TRawConnection::Send(const std::string& Bytes)
{
    // IsClosed with zero wait drains bytes already queued, so a reply and close that arrived
    // before this call are noticed and the send is refused.
    if (!IsConnected() || IsClosed(std::chrono::milliseconds(0)))
        return false;
    std::size_t sent = 0;
    while (sent < Bytes.size()) {
        // MSG_NOSIGNAL makes a write to a peer that has gone away fail with an error instead of
        // raising SIGPIPE.
        const ssize_t result =
            ::send(v_Socket, Bytes.data() + sent, Bytes.size() - sent, MSG_NOSIGNAL);
        if (result <= 0)
            return false;
        sent += std::size_t(result);
    }
    return true;
}

bool TRawConnection::IsClosed(std::chrono::milliseconds Wait)
{
    const auto deadline = std::chrono::steady_clock::now() + Wait;
    while (!v_Closed && v_Socket >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd poller{v_Socket, POLLIN, 0};
        // Poll returns 0 once the remaining wait is spent, so an open connection with nothing to
        // read reports false; a negative remainder is clamped to 0 because poll would block
        // forever on -1.
        if (::poll(&poller, 1, int(std::max<long>(left.count(), 0))) <= 0)
            return false;
        char buffer[4096];
        // A read interrupted by EINTR is retried; end of stream or any other error marks the
        // connection closed.
        const ssize_t received = ::recv(v_Socket, buffer, sizeof(buffer), 0);
        if (received > 0)
            v_Received.append(buffer, std::size_t(received));
        else if (received == 0 || errno != EINTR)
            v_Closed = true;
    }
    return true;
}

int TRawConnection::GetStatus() const
{
    // "HTTP/1.1 503 ..."
    if (v_Received.size() < 12 || v_Received.compare(0, 5, "HTTP/") != 0)
        return 0;
    // Characters 9 to 11 of a status line like the one above hold the code, e.g. 503; requiring 12
    // bytes keeps substr from running short.
    return std::atoi(v_Received.substr(9, 3).c_str());
}
