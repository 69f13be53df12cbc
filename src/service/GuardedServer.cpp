#include "service/GuardedServer.h"

#include <sys/socket.h>
#include <unistd.h>

// httplib's accepting loop gives each socket to its task queue; this one admits it at
// once and passes it on to the workers, and on shutdown waits for them.
class TGuardedServer::TAcceptingQueue : public httplib::TaskQueue
{
public:
    explicit TAcceptingQueue(TGuardedServer& Server) : v_Server(Server) {}

    void enqueue(std::function<void()> Task) override { Task(); }
    void shutdown() override
    {
        v_Server.v_Workers->shutdown();
        v_Server.v_Workers.reset();
    }

private:
    TGuardedServer& v_Server;
};

namespace {

SSL_CTX* NewTlsContext(const std::string& CertFile, const std::string& KeyFile)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context)
        return nullptr;
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    if (SSL_CTX_use_certificate_chain_file(context, CertFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, KeyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

// Said before closing a connection that is not served; for TLS the socket cannot carry
// it before a handshake, which is not made on the accepting thread.
void RefuseBusy(int Socket)
{
    static const char reply[] = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\n"
                                "Retry-After: 1\r\nContent-Length: 0\r\n\r\n";
    // A new socket's send buffer takes it whole; never wait here.
    [[maybe_unused]] const ssize_t sent =
        ::send(Socket, reply, sizeof(reply) - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
}

} // namespace

TGuardedServer::TGuardedServer(const TConnectionPolicy& Policy)
    : v_Policy(Policy), v_Tls(nullptr, &SSL_CTX_free), v_TlsWanted(false),
      v_Gate(Policy.MaxConnections, Policy.MaxPerAddress)
{
    new_task_queue = [this] {
        v_Workers = std::make_unique<httplib::ThreadPool>(v_Policy.Workers);
        return new TAcceptingQueue(*this);
    };
}

TGuardedServer::TGuardedServer(const TConnectionPolicy& Policy, const std::string& CertFile,
                               const std::string& KeyFile)
    : TGuardedServer(Policy)
{
    v_Tls.reset(NewTlsContext(CertFile, KeyFile));
    v_TlsWanted = true;
}

TGuardedServer::~TGuardedServer() = default;

bool TGuardedServer::is_valid() const
{
    return !v_TlsWanted || v_Tls;
}

void TGuardedServer::StopServing()
{
    v_Stopping = true;
    stop();
}

bool TGuardedServer::process_and_close_socket(socket_t Socket)
{
    std::optional<TConnectionGate::TTicket> ticket =
        v_Gate.Enter(TConnectionStream::PeerAddress(Socket));
    if (!ticket || v_Stopping) {
        if (!v_Tls)
            RefuseBusy(Socket);
        ::shutdown(Socket, SHUT_RDWR);
        ::close(Socket);
        return false;
    }
    // std::function wants a task it can copy.
    auto held = std::make_shared<TConnectionGate::TTicket>(std::move(*ticket));
    v_Workers->enqueue([this, Socket, held] {
        TConnectionStream stream(Socket, v_Tls.get(), v_Policy.Limits, v_Stopping);
        Serve(stream);
    });
    return true;
}

void TGuardedServer::Serve(TConnectionStream& Stream)
{
    if (!Stream.Handshake())
        return;
    for (std::size_t served = 0; served < v_Policy.MaxRequestsPerConnection; ++served) {
        if (served > 0 && !Stream.WaitForRequest(v_Policy.KeepAliveTime))
            return;
        Stream.BeginRequest();
        const bool last = served + 1 == v_Policy.MaxRequestsPerConnection;
        bool closedByClient = false;
        const bool answered = process_request(Stream, last, closedByClient, nullptr);
        Stream.ReplyToFailure();
        if (!answered || closedByClient || Stream.ReplyClosesConnection() ||
            Stream.GetFailure() != TConnectionStream::TFailure::None)
            return;
    }
}
