/*
 * Signs in to the portal and hands the session token to the record service engine. The constructor
 * builds the login address once; Login clears the previous result, posts the JSON credentials and
 * keeps the reply text and a failure description for GetResponse and GetFailure.
 */
#include "online/ORO_Connection.h"

#include "online/DreamFactory.h"

#include <QJsonDocument>
#include <QJsonObject>

TORO_Connection::TORO_Connection(const QString& PortalBaseUrl, const TTransportSettings& Transport)
    : v_Transport(Transport)
{
    QString base = PortalBaseUrl.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    v_Url = base + LoginPath;
}

bool TORO_Connection::Login(const QString& User, const QString& Password)
{
    v_Response.clear();
    v_Failure.clear();
    THttpRequest request;
    request.Method = "POST";
    request.Url = v_Url;
    request.Headers = {{"Content-Type", "application/vnd.api+json"},
                       {"Accept", "application/vnd.api+json, application/json"}};
    request.Body = QJsonDocument(QJsonObject{{QStringLiteral("meta"),
                                              QJsonObject{{QStringLiteral("email"), User},
                                                          {QStringLiteral("password"), Password}}}})
                       .toJson(QJsonDocument::Compact);
    THttpReply reply;
    try {
        // Each login uses a transport of its own.
        reply = THttpsTransport(v_Transport).Execute(request);
    } catch (const TTransportError& error) {
        v_Failure = QString::fromUtf8(error.what());
        return false;
    }
    // The body is kept for non-200 replies too.
    v_Response = QString::fromUtf8(reply.Body);
    if (reply.Status != 200) {
        v_Failure = QStringLiteral("HTTP status %1").arg(reply.Status);
        return false;
    }
    // Invalid JSON or a missing member yields an empty string, which counts as a failure.
    const QString token = QJsonDocument::fromJson(reply.Body)
                              .object()
                              .value(QStringLiteral("meta"))
                              .toObject()
                              .value(QStringLiteral("apiKey"))
                              .toString();
    if (token.isEmpty()) {
        v_Failure = QStringLiteral("The reply holds no session.");
        return false;
    }
    // Only a successful login replaces the token; a failure leaves the previous one set.
    TDreamFactory::SetSessionToken(token);
    return true;
}
