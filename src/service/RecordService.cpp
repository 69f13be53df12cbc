/*
 * Runs the HTTP or HTTPS server of one service folder on a thread of its own. Start checks the TLS
 * options, builds a TGuardedServer under the connection policy, lets a TServiceRouter install its
 * handlers and binds the address. Only after all of these succeed does it keep the router and
 * server and run the listening loop in a packaged_task, whose future later tells Stop that the
 * loop has ended. Stop, which the destructor also calls, waits for the loop to run, stops it,
 * joins the thread and releases the server and the router.
 */
#include "service/RecordService.h"

#include "foundation/LoopbackAddress.h"

#include "service/GuardedServer.h"
#include "service/ServiceFolder.h"
#include "service/ServiceRouter.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <stdexcept>

TRecordService::TRecordService(TServiceFolder& Folder, const TServiceOptions& Options)
    : v_Folder(Folder), v_Options(Options)
{
}

TRecordService::~TRecordService()
{
    Stop();
}

int TRecordService::Start()
{
    if (v_Server)
        throw std::logic_error("The record service runs already");
    // Either file turns on TLS; the next check rejects a certificate without its key, or a key
    // without its certificate.
    const bool tls = !v_Options.TlsCertFile.isEmpty() || !v_Options.TlsKeyFile.isEmpty();
    if (tls && (v_Options.TlsCertFile.isEmpty() || v_Options.TlsKeyFile.isEmpty()))
        throw std::runtime_error("HTTPS needs both a certificate and its key");
    if (!tls && !IsLoopbackHost(v_Options.ListenHost))
        throw std::runtime_error("plain HTTP is served on a loopback address only; give a "
                                 "certificate and its key to serve " +
                                 v_Options.ListenHost.toStdString());

    // A client that goes away while its reply is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    TConnectionPolicy policy = v_Options.Connections;
    // A policy with zero workers is raised to one.
    policy.Workers = std::max<std::size_t>(1, policy.Workers);
    std::unique_ptr<TGuardedServer> server =
        tls ? std::make_unique<TGuardedServer>(policy,
                                               v_Options.TlsCertFile.toLocal8Bit().toStdString(),
                                               v_Options.TlsKeyFile.toLocal8Bit().toStdString())
            : std::make_unique<TGuardedServer>(policy);
    if (!server->is_valid())
        throw std::runtime_error("cannot read the certificate " +
                                 v_Options.TlsCertFile.toStdString() + " or its key " +
                                 v_Options.TlsKeyFile.toStdString());
    auto router = std::make_unique<TServiceRouter>(v_Folder, v_Options);
    router->Install(*server);

    const std::string host = v_Options.ListenHost.toStdString();
    const int port = server->Bind(host, v_Options.ListenPort);
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + host + ":" +
                                 std::to_string(v_Options.ListenPort));

    // The members are set only once nothing more can throw, so a failed Start leaves the service
    // not started and the partly built server is destroyed with its local pointer.
    v_Router = std::move(router);
    v_Server = std::move(server);
    std::packaged_task<void()> listen([this] { v_Server->listen_after_bind(); });
    v_Finished = listen.get_future();
    v_Thread = std::thread(std::move(listen));
    return port;
}

void TRecordService::Stop()
{
    if (!v_Server)
        return;
    // stop() acts only once the listening loop runs, and only once.
    while (!v_Server->is_running() &&
           v_Finished.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    }
    v_Server->StopServing();
    v_Finished.wait();
    v_Thread.join();
    // With v_Server empty again, a later Stop returns at once and Start may run anew.
    v_Server.reset();
    v_Router.reset();
}
