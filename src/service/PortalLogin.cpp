#include "service/PortalLogin.h"

#include "service/AccountStore.h"
#include "service/LoginThrottle.h"
#include "service/ServiceError.h"
#include "service/ServiceReply.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

TPortalLogin::TPortalLogin(TAccountStore& Accounts, TLoginThrottle& Throttle, bool CreateAccounts)
    : v_Accounts(Accounts), v_Throttle(Throttle), v_CreateAccounts(CreateAccounts)
{
}

void TPortalLogin::Handle(const httplib::Request& Request, httplib::Response& Response) const
{
    const QJsonObject meta = QJsonDocument::fromJson(QByteArray::fromStdString(Request.body))
                                 .object()
                                 .value(QStringLiteral("meta"))
                                 .toObject();
    const QJsonValue email = meta.value(QStringLiteral("email"));
    const QJsonValue password = meta.value(QStringLiteral("password"));
    if (!email.isString() || !password.isString())
        throw TServiceError(TServiceError::BadRequest,
                            QStringLiteral("The login request needs an e-mail address and a "
                                           "password."));

    const QString account = TAccountStore::EmailKey(email.toString());
    const QString address = QString::fromStdString(Request.remote_addr);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (const qint64 wait = v_Throttle.Admit(address, account, now); wait > 0) {
        Response.set_header("Retry-After", std::to_string(wait));
        throw TServiceError(TServiceError::TooManyRequests,
                            QStringLiteral("Too many failed logins. Please try again later."));
    }
    std::optional<TAccount> found = v_Accounts.CheckPassword(email.toString(), password.toString());
    if (!found && v_CreateAccounts &&
        v_Accounts.CreateAccount(email.toString(), password.toString(),
                                 TAccountStore::OrdinaryUserType))
        found = v_Accounts.FindAccount(email.toString());
    if (!found) {
        // For the administrator; the password never goes to the log.
        qWarning("ventorama-server: failed login for %s from %s", qUtf8Printable(account),
                 qUtf8Printable(address));
        throw TServiceError(TServiceError::Unauthorized,
                            QStringLiteral("The e-mail address or the password is wrong."));
    }
    v_Throttle.Succeeded(address, account);
    const QString token = v_Accounts.OpenSession(found->Id, now);
    ServiceReply::Json(Response, QJsonObject{{QStringLiteral("meta"),
                                              QJsonObject{{QStringLiteral("apiKey"), token}}}});
}
