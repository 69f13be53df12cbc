#pragma once

#include "service/ServiceOptions.h"

#include <future>
#include <memory>
#include <thread>

class TGuardedServer;
class TServiceFolder;
class TServiceRouter;

// The record service over HTTP or HTTPS: the record API, the program files, the login
// and the portal pages of one service folder, served by a pool of threads within the
// limits of TServiceOptions::Connections. The folder must outlive the service.
class TRecordService
{
public:
    TRecordService(TServiceFolder& Folder, const TServiceOptions& Options);
    // Stops serving.
    ~TRecordService();
    TRecordService(const TRecordService&) = delete;
    TRecordService& operator=(const TRecordService&) = delete;

    // Starts serving on a thread of its own and returns the port: the one asked for, or
    // the one the system chose for port 0. std::runtime_error when plain HTTP is asked for
    // on an address that is no loopback address, when the certificate or its key cannot
    // be read, or when the address cannot be bound.
    int Start();
    // Stops serving: requests still being read are dropped, handlers under way finish and
    // their replies are sent. Does nothing when not started.
    void Stop();

private:
    TServiceFolder& v_Folder;
    TServiceOptions v_Options;
    std::unique_ptr<TServiceRouter> v_Router;
    std::unique_ptr<TGuardedServer> v_Server;
    std::thread v_Thread;
    std::future<void> v_Finished;
};
