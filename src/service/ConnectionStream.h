#pragma once

#include "service/ConnectionPolicy.h"

#include <httplib.h>

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One client connection as httplib reads and writes it: a non-blocking socket, plain or
// TLS. Its request heads are gathered without waiting (Prefetch), so that a worker only
// takes it up once a whole head is there; its reads fail once the request's time is up,
// its head too large, its body slower than allowed, or the service stopping, so that no
// client holds a worker longer than its limits allow. Owns the socket and closes it.
class TConnectionStream : public httplib::Stream
{
public:
    enum class TFailure
    {
        None,
        Closed,
        HeadTooLarge,
        TimedOut,
        Stopped
    };

    // Tls (borrowed) is null for plain HTTP.
    TConnectionStream(int Socket, SSL_CTX* Tls, const TConnectionLimits& Limits,
                      const std::atomic<bool>& Stopping);
    ~TConnectionStream() override;
    TConnectionStream(const TConnectionStream&) = delete;
    TConnectionStream& operator=(const TConnectionStream&) = delete;

    using TClock = std::chrono::steady_clock;

    enum class THead
    {
        Incomplete,
        Complete,
        Failed
    };
    // Makes the TLS handshake and gathers the next request's head as far as the client has
    // sent them, never waiting. After Incomplete, GetWantedEvents tells what to poll for.
    THead Prefetch();
    short GetWantedEvents() const { return v_Want; }
    // Whether the next request has begun to arrive, and when its head must be complete.
    bool HasRequestBegun() const { return v_RequestBegun; }
    TClock::time_point GetHeadDeadline() const { return v_RequestStart + v_Limits.HeadTime; }
    // Once a request has been answered: counts afresh for the next one.
    void ExpectRequest();
    TFailure GetFailure() const { return v_Failure; }
    // A failure seen outside the stream's own reads.
    void SetFailure(TFailure Failure) { v_Failure = Failure; }
    // Whether the current request's reply ends the connection.
    bool ReplyClosesConnection() const { return v_ReplyCloses; }
    // After a request broke its limits: 431 for a head too large, 408 for a request out of
    // time, unless a reply has begun already; said in one try, never waiting. httplib's own
    // reply to such a failure is replaced by it, so that the client learns why.
    void ReplyToFailure();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* Buffer, size_t Size) override;
    ssize_t write(const char* Data, size_t Size) override;
    void get_remote_ip_and_port(std::string& Ip, int& Port) const override;
    void get_local_ip_and_port(std::string& Ip, int& Port) const override;
    socket_t socket() const override { return v_Socket; }

    // The numeric address of a socket's peer; empty when it has none.
    static std::string PeerAddress(int Socket);

private:
    // One attempt: bytes moved, or 0 with Want set to the event to wait for, or -1 when the
    // connection ended.
    ssize_t Receive(char* Buffer, size_t Size, short& Want);
    ssize_t Send(const char* Data, size_t Size, short& Want);
    enum class TWait
    {
        Ready,
        DeadlinePassed,
        Stopped,
        Failed
    };
    // Waits for Events until Deadline, or until the service stops when StopEnds.
    TWait Await(short Events, TClock::time_point Deadline, bool StopEnds);
    // Starts counting the bytes that a body or a reply moves.
    void StartRateWindow();
    // Past the end of the rate window: whether it moved enough, starting the next if so.
    bool KeptRate();
    bool Fill();
    // Reads what the client has sent into the buffer's free room without waiting; false
    // when the connection has ended.
    bool ReadAvailable();
    // The part of Size bytes at v_Begin that still belongs to the head, or Size after it;
    // -1 when the head breaks its limits.
    ssize_t CountHead(std::size_t Size);
    void NoteReply(const char* Data, size_t Size);
    bool WriteAll(const char* Data, size_t Size);

    int v_Socket;
    std::unique_ptr<SSL, decltype(&SSL_free)> v_Tls;
    TConnectionLimits v_Limits;
    const std::atomic<bool>& v_Stopping;

    std::vector<char> v_Buffer;
    std::size_t v_Begin = 0;
    std::size_t v_End = 0;

    TFailure v_Failure = TFailure::None;
    short v_Want = 0;
    bool v_HandshakeDone = false;
    bool v_RequestBegun = false;
    TClock::time_point v_RequestStart;
    TClock::time_point v_WindowStart;
    std::size_t v_WindowBytes = 0;
    bool v_HeadDone = false;
    std::size_t v_HeadBytes = 0;
    std::size_t v_HeadLines = 0;
    std::size_t v_LineLength = 0;
    bool v_ReplyStarted = false;
    bool v_ReplyCloses = false;
};
