#pragma once

#include <QString>

#include <stdexcept>

// A request that the service refuses: the HTTP status, which is also the code of the
// reply's error element, and a short message for the caller. The message never carries
// secrets, stored data or internals.
class TServiceError : public std::runtime_error
{
public:
    TServiceError(int Status, const QString& Message)
        : std::runtime_error(Message.toStdString()), v_Status(Status)
    {
    }

    int GetStatus() const { return v_Status; }
    QString GetMessage() const { return QString::fromUtf8(what()); }

    static constexpr int BadRequest = 400;
    static constexpr int Unauthorized = 401;
    static constexpr int Forbidden = 403;
    static constexpr int NotFound = 404;
    static constexpr int Conflict = 409;
    static constexpr int PayloadTooLarge = 413;
    static constexpr int TooManyRequests = 429;
    static constexpr int InternalError = 500;
    static constexpr int ServiceUnavailable = 503;

private:
    int v_Status;
};
