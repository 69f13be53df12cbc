#pragma once

#include "online/HttpsTransport.h"

#include <QString>

// Where the online services are, from the settings section "Services":
//   RecordService  base address of the record service (scheme and host, no path)
//   Portal         base address of the portal's login; the record service's when empty
//   ApiKeyFile     a file holding the record service's API key (64 hexadecimal characters)
//   CaFile         certificate authorities to trust instead of the system's
//   ConnectTimeout, TransferTimeout   seconds
// Without a record service the program runs its own (the embedded default).
struct TServiceSettings
{
    QString RecordService;
    QString Portal;
    QString ApiKey;
    TTransportSettings Transport;

    bool IsConfigured() const { return !RecordService.isEmpty(); }
    QString PortalAddress() const { return Portal.isEmpty() ? RecordService : Portal; }

    // std::runtime_error when the API key file of a configured service cannot be read or
    // holds no API key.
    static TServiceSettings Load();
    // The key in a file (trimmed); std::runtime_error when it is not 64 lower-case
    // hexadecimal characters.
    static QString ReadApiKeyFile(const QString& FileName);

    static inline const QString Section = QStringLiteral("Services");
};
