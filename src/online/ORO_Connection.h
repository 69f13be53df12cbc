#pragma once

#include "online/HttpsTransport.h"

#include <QString>

// The portal's login: POST "<portal>/api/login" with the body
// {"meta": {"email": E, "password": P}} built by QJsonDocument. The login succeeds only on
// HTTP 200 with a JSON reply holding the session token at meta.apiKey; the token then goes
// to the record service engine (TDreamFactory::SetSessionToken). The request runs on the
// calling thread with a connection of its own. Neither the password nor the token is
// ever logged.
class TORO_Connection
{
public:
    TORO_Connection(const QString& PortalBaseUrl, const TTransportSettings& Transport);

    // Whether the portal accepted the address and password; any failure is a refusal.
    bool Login(const QString& User, const QString& Password);
    // The text of the last reply (empty after a transport failure).
    QString GetResponse() const { return v_Response; }
    // What went wrong with the last login, for the support; never the password.
    QString GetFailure() const { return v_Failure; }

    static inline const QString LoginPath = QStringLiteral("/api/login");

private:
    QString v_Url;
    TTransportSettings v_Transport;
    QString v_Response;
    QString v_Failure;
};
