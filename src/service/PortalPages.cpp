#include "service/PortalPages.h"

#include "service/AccountStore.h"
#include "service/QueryString.h"
#include "service/ServiceError.h"
#include "service/ServiceReply.h"

#include <QDateTime>

#include <httplib.h>

#include <stdexcept>

namespace {

const QString CreateTitle = QStringLiteral("Create an account");
const QString ClosedText =
    QStringLiteral("Accounts of this service are created by its administrator.");

const QString CreateForm =
    QStringLiteral(
        "<form method=\"post\" action=\"/customer/account/create/\">\n"
        "<p><label>E-mail address <input type=\"email\" name=\"email\" required></label></p>\n"
        "<p><label>Password <input type=\"password\" name=\"password\" minlength=\"%1\" "
        "required></label></p>\n"
        "<p><label>Password again <input type=\"password\" name=\"confirmation\" "
        "required></label></p>\n"
        "<p><button type=\"submit\">Create the account</button></p>\n</form>\n")
        .arg(TAccountStore::MinPasswordLength);

} // namespace

TPortalPages::TPortalPages(TAccountStore& Accounts, bool OpenRegistration)
    : v_Accounts(Accounts), v_OpenRegistration(OpenRegistration)
{
}

void TPortalPages::ForgotPassword(const httplib::Request&, httplib::Response& Response) const
{
    ServiceReply::Html(Response, QStringLiteral("Forgot your password?"),
                       QStringLiteral("Passwords of this service are set by its administrator. "
                                      "Please ask them for a new password for your e-mail "
                                      "address."));
}

void TPortalPages::ShowCreateAccount(const httplib::Request&, httplib::Response& Response) const
{
    if (!v_OpenRegistration) {
        ServiceReply::Html(Response, CreateTitle, ClosedText);
        return;
    }
    ServiceReply::Html(Response, CreateTitle,
                       QStringLiteral("Your e-mail address and a password of at least %1 "
                                      "characters sign you in to Ventorama.")
                           .arg(TAccountStore::MinPasswordLength),
                       CreateForm);
}

void TPortalPages::CreateAccount(const httplib::Request& Request, httplib::Response& Response) const
{
    if (!v_OpenRegistration)
        throw TServiceError(TServiceError::Forbidden, ClosedText);
    if (const qint64 wait = v_Registrations.Take(QString::fromStdString(Request.remote_addr),
                                                 QDateTime::currentSecsSinceEpoch());
        wait > 0) {
        Response.set_header("Retry-After", std::to_string(wait));
        throw TServiceError(TServiceError::TooManyRequests,
                            QStringLiteral("Too many accounts asked for. Please try again later."));
    }
    const QMap<QString, QString> form = TQueryString::ParseForm(Request.body);
    const QString email = form.value(QStringLiteral("email")).trimmed();
    const QString password = form.value(QStringLiteral("password"));
    try {
        TAccountStore::CheckNewCredentials(email, password);
    } catch (const std::invalid_argument& error) {
        throw TServiceError(TServiceError::BadRequest,
                            QStringLiteral("The account cannot be created: %1.")
                                .arg(QString::fromStdString(error.what())));
    }
    if (password != form.value(QStringLiteral("confirmation")))
        throw TServiceError(TServiceError::BadRequest, QStringLiteral("The two passwords differ."));
    // The same reply whether the address had an account or not, so that the page tells
    // nobody which addresses have one.
    v_Accounts.CreateAccount(email, password, TAccountStore::OrdinaryUserType);
    ServiceReply::Html(Response, CreateTitle,
                       QStringLiteral("Unless %1 had an account already, its account is ready: "
                                      "sign in with it in Ventorama.")
                           .arg(email));
}
