#pragma once

#include "service/ConnectionGate.h"
#include "service/ConnectionStream.h"
#include "service/WaitingRoom.h"

#include <httplib.h>

#include <openssl/ssl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

// httplib's routing and replies, with the connections served here instead of by httplib:
// the gate admits them on the accepting thread, they wait for each request's head in the
// waiting room, and a pool of workers serves the requests through TConnectionStream, so
// that the limits hold for plain HTTP and TLS alike.
class TGuardedServer : public httplib::Server
{
public:
    // Plain HTTP.
    explicit TGuardedServer(const TConnectionPolicy& Policy);
    // HTTPS with a certificate chain and its key in PEM files; is_valid() is false when
    // they cannot be used.
    TGuardedServer(const TConnectionPolicy& Policy, const std::string& CertFile,
                   const std::string& KeyFile);
    ~TGuardedServer() override;

    bool is_valid() const override;
    // Binds to Host and Port, or to a port the system chooses for 0, and returns the port;
    // -1 when it cannot. Once; then listen_after_bind serves.
    int Bind(const std::string& Host, int Port);
    // Ends listening; requests that wait or are read fail at once, replies under way and
    // handlers that run are finished.
    void StopServing();

private:
    class TAcceptingQueue;

    // httplib hands every accepted socket here, on the accepting thread.
    bool process_and_close_socket(socket_t Socket) override;
    // One request of a connection whose head has come; then back to the waiting room.
    void Serve(TWaitingConnection& Connection);
    // Drops the waiting connections and waits for the workers, once: at the end of
    // listening, or at destruction when it never listened.
    void FinishWorkers();

    TConnectionPolicy v_Policy;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> v_Tls;
    bool v_TlsWanted;
    TConnectionGate v_Gate;
    std::atomic<bool> v_Stopping{false};
    std::once_flag v_Finished;
    // Made by Bind, before listening, and kept until destruction: the listening thread,
    // the workers and StopServing use them without a lock. The room goes first.
    std::unique_ptr<httplib::ThreadPool> v_Workers;
    std::unique_ptr<TWaitingRoom> v_Room;
};
