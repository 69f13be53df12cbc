#include "service/ServiceRouter.h"

#include "service/ProgramFiles.h"
#include "service/ServiceCrypto.h"
#include "service/ServiceError.h"
#include "service/ServiceFolder.h"
#include "service/ServiceOptions.h"
#include "service/ServiceReply.h"

#include <httplib.h>

namespace {

using ServiceReply::TForm;

const QString InternalMessage = QStringLiteral("The service could not complete the request.");

TForm FormOf(const std::string& Path)
{
    if (Path == TServiceRouter::LoginPath)
        return TForm::Json;
    return Path.rfind("/api/", 0) == 0 ? TForm::Xml : TForm::Html;
}

constexpr int LengthRequired = 411;
constexpr int RangeNotSatisfiable = 416;

QString ReasonOf(int Status)
{
    switch (Status) {
    case TServiceError::BadRequest:
        return QStringLiteral("The request is malformed.");
    case TServiceError::NotFound:
        return QStringLiteral("There is nothing under this address.");
    case TServiceError::PayloadTooLarge:
        return QStringLiteral("The request body is too large.");
    default:
        return QStringLiteral("The request failed.");
    }
}

void ReplyFailure(const httplib::Request& Request, httplib::Response& Response,
                  std::exception_ptr Failure)
{
    const TForm form = FormOf(Request.path);
    try {
        std::rethrow_exception(Failure);
    } catch (const TServiceError& error) {
        ServiceReply::Error(Response, form, error.GetStatus(), error.GetMessage());
    } catch (const std::exception& error) {
        qWarning("ventorama-server: %s %s failed: %s", Request.method.c_str(), Request.path.c_str(),
                 error.what());
        ServiceReply::Error(Response, form, TServiceError::InternalError, InternalMessage);
    } catch (...) {
        ServiceReply::Error(Response, form, TServiceError::InternalError, InternalMessage);
    }
}

template <class T>
httplib::Server::Handler Route(const T& Target,
                               void (T::*Method)(const httplib::Request&, httplib::Response&) const)
{
    return [&Target, Method](const httplib::Request& Request, httplib::Response& Response) {
        (Target.*Method)(Request, Response);
    };
}

} // namespace

TServiceRouter::TServiceRouter(TServiceFolder& Folder, const TServiceOptions& Options)
    : v_Folder(Folder), v_MaxBodyBytes(Options.MaxBodyBytes),
      v_ApiKey(Folder.GetApiKey().toLatin1()), v_RecordApi(Folder),
      v_Login(Folder.GetAccounts(), v_Throttle, Options.CreateAccountsOnLogin),
      v_Pages(Folder.GetAccounts(), Options.OpenRegistration)
{
}

void TServiceRouter::Install(httplib::Server& Server)
{
    Server.set_payload_max_length(v_MaxBodyBytes);
    Server.set_pre_routing_handler(
        [this](const httplib::Request& Request, httplib::Response& Response) {
            if (!Refused(Request, Response))
                return httplib::Server::HandlerResponse::Unhandled;
            // A body left unread cannot be told from the next request.
            if (Request.has_header("Content-Length") || Request.has_header("Transfer-Encoding"))
                Response.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        });
    // Errors of the HTTP layer itself (no route, body too large, bad request) come without
    // a body; they get one in the form of their route.
    Server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request& Request, httplib::Response& Response) {
            if (!Response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            ServiceReply::Error(Response, FormOf(Request.path), Response.status,
                                ReasonOf(Response.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Handlers raise TServiceError for what they refuse; it is answered here.
    Server.set_exception_handler(ReplyFailure);

    Server.Get(TablePath, Route(v_RecordApi, &TRecordApi::Get));
    Server.Post(TablePath, Route(v_RecordApi, &TRecordApi::Post));
    Server.Put(TablePath, Route(v_RecordApi, &TRecordApi::Put));
    Server.Delete(TablePath, Route(v_RecordApi, &TRecordApi::Delete));
    Server.Get(ProgramPath, Route(v_Folder.GetPrograms(), &TProgramFiles::Serve));
    Server.Post(LoginPath, Route(v_Login, &TPortalLogin::Handle));
    Server.Get(ForgotPasswordPath, Route(v_Pages, &TPortalPages::ForgotPassword));
    Server.Get(CreateAccountPath, Route(v_Pages, &TPortalPages::ShowCreateAccount));
    Server.Post(CreateAccountPath, Route(v_Pages, &TPortalPages::CreateAccount));
}

bool TServiceRouter::Refused(const httplib::Request& Request, httplib::Response& Response) const
{
    const bool needsKey = Request.path.rfind("/api/", 0) == 0 && Request.path != LoginPath;
    if (needsKey && !HasApiKey(Request)) {
        ServiceReply::Error(Response, TForm::Xml, TServiceError::Unauthorized,
                            QStringLiteral("A valid API key is required."));
        return true;
    }
    if (const std::optional<QString> refusal = BodyRefusal(Request)) {
        const bool lengthMissing = Request.has_header("Transfer-Encoding");
        ServiceReply::Error(Response, FormOf(Request.path),
                            lengthMissing ? LengthRequired : TServiceError::PayloadTooLarge,
                            *refusal);
        return true;
    }
    // Overlapping ranges would send a file or a reply many times over.
    if (Request.ranges.size() > 1) {
        ServiceReply::Error(Response, FormOf(Request.path), RangeNotSatisfiable,
                            QStringLiteral("One byte range at most can be asked for."));
        return true;
    }
    return false;
}

std::size_t TServiceRouter::BodyLimit(const std::string& Path) const
{
    if (Path == LoginPath)
        return std::size_t(TPortalLogin::MaxBodyBytes);
    if (Path.rfind("/api/", 0) != 0)
        return std::size_t(TPortalPages::MaxFormBytes);
    return v_MaxBodyBytes;
}

std::optional<QString> TServiceRouter::BodyRefusal(const httplib::Request& Request) const
{
    // Bodies of unknown length would be read up to the largest limit of all routes.
    if (Request.has_header("Transfer-Encoding"))
        return QStringLiteral("A request body needs a Content-Length.");
    const std::string length = Request.get_header_value("Content-Length");
    // Anything but digits is left to httplib, which refuses it.
    if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    if (length.size() > 18 || std::stoull(length) > BodyLimit(Request.path))
        return ReasonOf(TServiceError::PayloadTooLarge);
    return std::nullopt;
}

bool TServiceRouter::HasApiKey(const httplib::Request& Request) const
{
    return ServiceCrypto::SameSecret(
        QByteArray::fromStdString(Request.get_header_value(ApiKeyHeader)), v_ApiKey);
}
