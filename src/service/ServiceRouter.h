#pragma once

#include "service/LoginThrottle.h"
#include "service/PortalLogin.h"
#include "service/PortalPages.h"
#include "service/RecordApi.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

class TServiceFolder;
struct TServiceOptions;

namespace httplib {
class Server;
} // namespace httplib

// The routes of the service and what every request passes first: the API key on every
// "/api/" route but the portal's login (header "X-DreamFactory-API-Key"), the limit on
// body sizes of each route (checked before a body is read), and error replies in the form of their
// route, also for the errors that the HTTP layer answers itself.
class TServiceRouter
{
public:
    TServiceRouter(TServiceFolder& Folder, const TServiceOptions& Options);

    // Installs the routes and checks; the router must outlive the server.
    void Install(httplib::Server& Server);

    static inline const char* ApiKeyHeader = "X-DreamFactory-API-Key";
    static inline const char* TablePath = R"(/api/v2/products/_table/([^/]+))";
    static inline const char* ProgramPath =
        R"(/api/v2/ventoprojects/versions/ventorama/PROD/([^/]+))";
    static inline const char* LoginPath = "/api/login";
    static inline const char* ForgotPasswordPath = "/customer/account/forgotpassword/?";
    static inline const char* CreateAccountPath = "/customer/account/create/?";

private:
    // Answers a request that is refused before its route sees it, and its body is read.
    bool Refused(const httplib::Request& Request, httplib::Response& Response) const;
    // The largest body the route of Path takes.
    std::size_t BodyLimit(const std::string& Path) const;
    // Why a request's body is refused before it is read: too large for its route, or of
    // unknown length.
    std::optional<QString> BodyRefusal(const httplib::Request& Request) const;
    bool HasApiKey(const httplib::Request& Request) const;

    TServiceFolder& v_Folder;
    std::size_t v_MaxBodyBytes;
    QByteArray v_ApiKey;
    TLoginThrottle v_Throttle;
    TRecordApi v_RecordApi;
    TPortalLogin v_Login;
    TPortalPages v_Pages;
};
