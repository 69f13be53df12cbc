#include "service/ConnectionStream.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

// An SSL_read or SSL_write result as bytes moved, 0 with the event to wait for, or -1.
ssize_t TlsResult(SSL* Tls, int Result, short& Want)
{
    if (Result > 0)
        return Result;
    const int error = SSL_get_error(Tls, Result);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
        Want = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
        return 0;
    }
    return -1;
}

// Waiting is cut into slices so that a stopping service is noticed soon.
constexpr std::chrono::milliseconds StopCheckInterval(100);
constexpr std::size_t ReadChunk = 16 * 1024;

void NumericAddress(const sockaddr_storage& Address, socklen_t Length, std::string& Ip, int& Port)
{
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&Address), Length, host, sizeof(host),
                    service, sizeof(service), NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    Ip = host;
    Port = std::atoi(service);
}

} // namespace

TConnectionStream::TConnectionStream(int Socket, SSL_CTX* Tls, const TConnectionLimits& Limits,
                                     const std::atomic<bool>& Stopping)
    : v_Socket(Socket), v_Tls(Tls ? SSL_new(Tls) : nullptr, &SSL_free), v_Limits(Limits),
      v_Stopping(Stopping), v_Buffer(std::max(ReadChunk, Limits.MaxHeadBytes + 1))
{
    ::fcntl(v_Socket, F_SETFL, ::fcntl(v_Socket, F_GETFL) | O_NONBLOCK);
    if (v_Tls) {
        SSL_set_fd(v_Tls.get(), v_Socket);
        SSL_set_mode(v_Tls.get(), SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    }
    ExpectRequest();
}

TConnectionStream::~TConnectionStream()
{
    if (v_Tls && v_HandshakeDone && v_Failure == TFailure::None)
        SSL_shutdown(v_Tls.get());
    v_Tls.reset();
    ::shutdown(v_Socket, SHUT_RDWR);
    ::close(v_Socket);
}

TConnectionStream::THead TConnectionStream::Prefetch()
{
    if (v_Failure != TFailure::None)
        return THead::Failed;
    if (v_Tls && !v_HandshakeDone) {
        const int result = SSL_accept(v_Tls.get());
        if (result != 1) {
            const int error = SSL_get_error(v_Tls.get(), result);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                v_Failure = TFailure::Closed;
                return THead::Failed;
            }
            v_Want = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
            return THead::Incomplete;
        }
        v_HandshakeDone = true;
    }
    if (!ReadAvailable())
        return THead::Failed;
    // A head ends with an empty line.
    const std::string_view buffered(v_Buffer.data() + v_Begin, v_End - v_Begin);
    if (buffered.find("\n\r\n") != std::string_view::npos ||
        buffered.find("\n\n") != std::string_view::npos)
        return THead::Complete;
    if (buffered.size() > v_Limits.MaxHeadBytes) {
        v_Failure = TFailure::HeadTooLarge;
        return THead::Failed;
    }
    return THead::Incomplete;
}

void TConnectionStream::ExpectRequest()
{
    v_RequestBegun = v_Begin < v_End;
    v_RequestStart = TClock::now();
    v_HeadDone = false;
    v_HeadBytes = 0;
    v_HeadLines = 0;
    v_LineLength = 0;
    v_ReplyStarted = false;
    v_ReplyCloses = false;
}

void TConnectionStream::ReplyToFailure()
{
    const char* reply = nullptr;
    if (v_Failure == TFailure::HeadTooLarge)
        reply = "HTTP/1.1 431 Request Header Fields Too Large\r\n";
    else if (v_Failure == TFailure::TimedOut)
        reply = "HTTP/1.1 408 Request Timeout\r\n";
    if (!reply || v_ReplyStarted)
        return;
    v_ReplyStarted = true;
    v_ReplyCloses = true;
    const std::string whole = std::string(reply) + "Connection: close\r\nContent-Length: 0\r\n\r\n";
    // One try, never waiting: the waiting room's thread says it too, and the connection
    // ends right after.
    short want = 0;
    Send(whole.data(), whole.size(), want);
}

bool TConnectionStream::is_readable() const
{
    if (v_Begin < v_End || (v_Tls && SSL_pending(v_Tls.get()) > 0))
        return true;
    pollfd poller{v_Socket, POLLIN, 0};
    return ::poll(&poller, 1, 0) > 0;
}

bool TConnectionStream::is_writable() const
{
    pollfd poller{v_Socket, POLLOUT, 0};
    return ::poll(&poller, 1, int(v_Limits.RateWindow.count())) > 0 && (poller.revents & POLLOUT);
}

ssize_t TConnectionStream::read(char* Buffer, size_t Size)
{
    if (v_Failure != TFailure::None || (v_Begin == v_End && !Fill()))
        return -1;
    const ssize_t count = CountHead(std::min(Size, v_End - v_Begin));
    if (count < 0)
        return -1;
    std::memcpy(Buffer, v_Buffer.data() + v_Begin, std::size_t(count));
    v_Begin += std::size_t(count);
    return count;
}

ssize_t TConnectionStream::write(const char* Data, size_t Size)
{
    if (v_Failure == TFailure::HeadTooLarge || v_Failure == TFailure::TimedOut) {
        ReplyToFailure();
        return ssize_t(Size);
    }
    NoteReply(Data, Size);
    return WriteAll(Data, Size) ? ssize_t(Size) : -1;
}

bool TConnectionStream::WriteAll(const char* Data, size_t Size)
{
    std::size_t written = 0;
    while (written < Size) {
        short want = 0;
        const ssize_t sent = Send(Data + written, Size - written, want);
        if (sent < 0)
            return false;
        written += std::size_t(sent);
        v_WindowBytes += std::size_t(sent);
        if (sent > 0)
            continue;
        // A reply goes on while the client takes it, also when the service stops.
        const TWait waited = Await(want, v_WindowStart + v_Limits.RateWindow, false);
        if (waited == TWait::Failed || (waited == TWait::DeadlinePassed && !KeptRate())) {
            v_Failure = TFailure::Closed;
            return false;
        }
    }
    return true;
}

void TConnectionStream::get_remote_ip_and_port(std::string& Ip, int& Port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(v_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        NumericAddress(address, length, Ip, Port);
}

void TConnectionStream::get_local_ip_and_port(std::string& Ip, int& Port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getsockname(v_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        NumericAddress(address, length, Ip, Port);
}

std::string TConnectionStream::PeerAddress(int Socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    std::string ip;
    int port = 0;
    if (getpeername(Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        NumericAddress(address, length, ip, port);
    return ip;
}

ssize_t TConnectionStream::Receive(char* Buffer, size_t Size, short& Want)
{
    if (v_Tls)
        return TlsResult(v_Tls.get(),
                         SSL_read(v_Tls.get(), Buffer, int(std::min<size_t>(Size, INT32_MAX))),
                         Want);
    const ssize_t result = ::recv(v_Socket, Buffer, Size, 0);
    if (result > 0)
        return result;
    if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        Want = POLLIN;
        return 0;
    }
    return -1;
}

ssize_t TConnectionStream::Send(const char* Data, size_t Size, short& Want)
{
    if (v_Tls)
        return TlsResult(v_Tls.get(),
                         SSL_write(v_Tls.get(), Data, int(std::min<size_t>(Size, INT32_MAX))),
                         Want);
    const ssize_t result = ::send(v_Socket, Data, Size, MSG_NOSIGNAL);
    if (result >= 0)
        return result;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        Want = POLLOUT;
        return 0;
    }
    return -1;
}

TConnectionStream::TWait TConnectionStream::Await(short Events, TClock::time_point Deadline,
                                                  bool StopEnds)
{
    for (;;) {
        if (StopEnds && v_Stopping)
            return TWait::Stopped;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - TClock::now());
        if (left.count() <= 0)
            return TWait::DeadlinePassed;
        pollfd poller{v_Socket, Events, 0};
        const int ready = ::poll(&poller, 1, int(std::min(left, StopCheckInterval).count()));
        if (ready > 0)
            return TWait::Ready;
        if (ready < 0 && errno != EINTR)
            return TWait::Failed;
    }
}

void TConnectionStream::StartRateWindow()
{
    v_WindowStart = TClock::now();
    v_WindowBytes = 0;
}

bool TConnectionStream::KeptRate()
{
    const auto needed =
        v_Limits.MinBytesPerSecond * std::size_t(v_Limits.RateWindow.count()) / 1000;
    if (v_WindowBytes < needed)
        return false;
    StartRateWindow();
    return true;
}

bool TConnectionStream::Fill()
{
    v_Begin = 0;
    v_End = 0;
    for (;;) {
        if (!ReadAvailable())
            return false;
        if (v_End > 0)
            return true;
        const TClock::time_point requestEnd = v_RequestStart + v_Limits.RequestTime;
        const TClock::time_point deadline =
            v_HeadDone ? std::min(requestEnd, v_WindowStart + v_Limits.RateWindow)
                       : GetHeadDeadline();
        switch (Await(v_Want, deadline, true)) {
        case TWait::Ready:
            break;
        case TWait::Stopped:
            v_Failure = TFailure::Stopped;
            return false;
        case TWait::Failed:
            v_Failure = TFailure::Closed;
            return false;
        case TWait::DeadlinePassed:
            if (!v_HeadDone || TClock::now() >= requestEnd || !KeptRate()) {
                v_Failure = TFailure::TimedOut;
                return false;
            }
        }
    }
}

bool TConnectionStream::ReadAvailable()
{
    if (v_Begin == v_End)
        v_Begin = v_End = 0;
    for (;;) {
        if (v_End == v_Buffer.size()) {
            if (v_Begin == 0)
                return true;
            std::memmove(v_Buffer.data(), v_Buffer.data() + v_Begin, v_End - v_Begin);
            v_End -= v_Begin;
            v_Begin = 0;
        }
        const ssize_t received = Receive(v_Buffer.data() + v_End, v_Buffer.size() - v_End, v_Want);
        if (received < 0) {
            v_Failure = TFailure::Closed;
            return false;
        }
        if (received == 0)
            return true;
        if (!v_RequestBegun) {
            v_RequestBegun = true;
            v_RequestStart = TClock::now();
        }
        v_End += std::size_t(received);
        v_WindowBytes += std::size_t(received);
    }
}

ssize_t TConnectionStream::CountHead(std::size_t Size)
{
    if (v_HeadDone)
        return ssize_t(Size);
    for (std::size_t i = 0; i < Size; ++i) {
        const char byte = v_Buffer[v_Begin + i];
        ++v_HeadBytes;
        if (byte == '\n') {
            if (v_LineLength == 0) {
                v_HeadDone = true;
                StartRateWindow();
                return ssize_t(i + 1);
            }
            ++v_HeadLines;
            v_LineLength = 0;
        } else if (byte != '\r') {
            ++v_LineLength;
        }
        if (v_HeadBytes > v_Limits.MaxHeadBytes || v_HeadLines > v_Limits.MaxHeadLines) {
            v_Failure = TFailure::HeadTooLarge;
            return -1;
        }
    }
    return ssize_t(Size);
}

void TConnectionStream::NoteReply(const char* Data, size_t Size)
{
    if (v_ReplyStarted)
        return;
    v_ReplyStarted = true;
    StartRateWindow();
    // httplib writes a reply's status line and headers at once.
    const std::string_view head(Data, Size);
    v_ReplyCloses = head.find("\r\nConnection: close\r\n") != std::string_view::npos;
}
