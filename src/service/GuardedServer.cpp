#include "service/GuardedServer.h"

#include <sys/socket.h>
#include <unistd.h>

// httplib's accepting loop gives each socket to its task queue; this one admits it at
// once into the waiting room, and on shutdown waits for the workers.
class TGuardedServer::TAcceptingQueue : public httplib::TaskQueue
{
public:
    explicit TAcceptingQueue(TGuardedServer& Server) : v_Server(Server) {}

    void enqueue(std::function<void()> Task) override { Task(); }
    void shutdown() override { v_Server.FinishWorkers(); }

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
    new_task_queue = [this] { return new TAcceptingQueue(*this); };
}

TGuardedServer::TGuardedServer(const TConnectionPolicy& Policy, const std::string& CertFile,
                               const std::string& KeyFile)
    : TGuardedServer(Policy)
{
    v_Tls.reset(NewTlsContext(CertFile, KeyFile));
    v_TlsWanted = true;
}

TGuardedServer::~TGuardedServer()
{
    FinishWorkers();
}

bool TGuardedServer::is_valid() const
{
    return !v_TlsWanted || v_Tls;
}

void TGuardedServer::StopServing()
{
    v_Stopping = true;
    if (v_Room)
        v_Room->Close();
    stop();
}

void TGuardedServer::FinishWorkers()
{
    std::call_once(v_Finished, [this] {
        if (!v_Workers)
            return;
        // Workers still hand connections back to the room, which is closed first.
        v_Room->Close();
        v_Workers->shutdown();
    });
}

int TGuardedServer::Bind(const std::string& Host, int Port)
{
    const int bound = Port == 0 ? bind_to_any_port(Host) : (bind_to_port(Host, Port) ? Port : -1);
    // httplib listens with a backlog of 5, which drops connections that come in a burst.
    if (bound <= 0 || ::listen(svr_sock_, int(v_Policy.MaxConnections)) != 0)
        return -1;
    // Made before the listening thread starts, which uses them from then on.
    v_Workers = std::make_unique<httplib::ThreadPool>(v_Policy.Workers);
    v_Room = std::make_unique<TWaitingRoom>([this](std::unique_ptr<TWaitingConnection> Ready) {
        // std::function wants a task it can copy.
        std::shared_ptr<TWaitingConnection> held(std::move(Ready));
        v_Workers->enqueue([this, held] { Serve(*held); });
    });
    return bound;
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
    auto connection = std::make_unique<TWaitingConnection>(TWaitingConnection{
        std::make_unique<TConnectionStream>(Socket, v_Tls.get(), v_Policy.Limits, v_Stopping),
        std::move(*ticket), 0, TConnectionStream::TClock::now() + v_Policy.Limits.HeadTime});
    v_Room->Add(std::move(connection));
    return true;
}

void TGuardedServer::Serve(TWaitingConnection& Connection)
{
    TConnectionStream& stream = *Connection.Stream;
    const bool last = ++Connection.Served == v_Policy.MaxRequestsPerConnection;
    bool closedByClient = false;
    const bool answered = process_request(stream, last, closedByClient, nullptr);
    stream.ReplyToFailure();
    if (!answered || last || closedByClient || stream.ReplyClosesConnection() ||
        stream.GetFailure() != TConnectionStream::TFailure::None || v_Stopping)
        return;
    stream.ExpectRequest();
    Connection.IdleUntil = TConnectionStream::TClock::now() + v_Policy.KeepAliveTime;
    v_Room->Add(std::make_unique<TWaitingConnection>(std::move(Connection)));
}
