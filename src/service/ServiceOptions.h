#pragma once

#include "service/ConnectionPolicy.h"

#include <QString>

#include <cstddef>

// How a record service is run.
struct TServiceOptions
{
    QString ListenHost = QStringLiteral("127.0.0.1");
    // 0: a free port chosen by the system.
    int ListenPort = 0;
    // Both or neither. Without them the service speaks plain HTTP, which it does only on a
    // loopback address.
    QString TlsCertFile;
    QString TlsKeyFile;
    // Account creation on the portal page "/customer/account/create/".
    bool OpenRegistration = false;
    // The program's local mode: the first login with an address creates its account.
    bool CreateAccountsOnLogin = false;
    // Larger request bodies are refused with 413; the login and the portal's forms take
    // less (TServiceRouter).
    std::size_t MaxBodyBytes = 16 * 1024 * 1024;
    TConnectionPolicy Connections;
};
