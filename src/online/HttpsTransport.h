#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <stdexcept>

// What the online clients may ask of the transport; read from the settings section
// "Services" (ServiceSettings.h).
struct TTransportSettings
{
    int ConnectTimeoutMs = 10000;
    int TransferTimeoutMs = 120000;
    // Longer replies are abandoned; the largest is a program file.
    qint64 MaxReplyBytes = 512LL * 1024 * 1024;
    // Certificate authorities to trust instead of the system's (a service of one's own).
    QString CaFile;
};

struct THttpRequest
{
    QByteArray Method = "GET";
    QString Url;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // Told on the calling thread as the reply arrives: the bytes received and the reply's
    // size (0 while the transport does not know it). May be empty.
    std::function<void(qint64 Received, qint64 Total)> Progress;
};

struct THttpReply
{
    int Status = 0;
    QByteArray Body;
};

// A request that got no complete reply.
class TTransportError : public std::runtime_error
{
public:
    enum TKind
    {
        // Name resolution or connection failed: nobody answers there.
        NoConnection,
        TimedOut,
        // The handshake failed or the certificate was not accepted.
        Tls,
        ReplyTooLarge,
        // The address is none the program may use (not https, or http away from loopback).
        AddressRefused,
        Other
    };

    TTransportError(TKind Kind, const QString& Message)
        : std::runtime_error(Message.toStdString()), v_Kind(Kind)
    {
    }
    TKind GetKind() const { return v_Kind; }

private:
    TKind v_Kind;
};

// HTTP(S) over libcurl, synchronous on the calling thread. The calls of one thread reuse
// its open connections; threads never share one. Certificates are always verified; plain HTTP
// is used only towards a loopback address (the embedded service); redirects are not
// followed. An HTTP error status is a reply, not an error: its body is returned.
class THttpsTransport
{
public:
    explicit THttpsTransport(const TTransportSettings& Settings);

    // TTransportError when no complete reply came.
    THttpReply Execute(const THttpRequest& Request) const;

    // https:// anywhere, http:// only to "localhost" or a loopback address.
    static bool IsAllowedUrl(const QString& Url);

private:
    TTransportSettings v_Settings;
};
