#pragma once

#include "service/RateLimit.h"

#include <QtGlobal>

class TAccountStore;

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// The portal's two pages: "/customer/account/forgotpassword/" tells how a password is
// renewed, "/customer/account/create/" creates an account with a form, when the service
// allows registration, and otherwise tells who creates accounts. Creation answers alike
// whether the address had an account or not, and is limited in rate per client address
// and in all.
class TPortalPages
{
public:
    TPortalPages(TAccountStore& Accounts, bool OpenRegistration);

    void ForgotPassword(const httplib::Request& Request, httplib::Response& Response) const;
    void ShowCreateAccount(const httplib::Request& Request, httplib::Response& Response) const;
    // POST of the form: email, password, confirmation.
    void CreateAccount(const httplib::Request& Request, httplib::Response& Response) const;

    // Larger forms are refused before they are read (TServiceRouter).
    static constexpr qsizetype MaxFormBytes = 16 * 1024;
    static constexpr int RegistrationsPerAddress = 5;
    static constexpr int RegistrationsPerHour = 60;

private:
    TAccountStore& v_Accounts;
    bool v_OpenRegistration;
    // Every form sent counts: tries at addresses are what it slows down.
    mutable TKeyedRateLimit v_Registrations{RegistrationsPerAddress, RegistrationsPerAddress,
                                            RegistrationsPerHour / 3.0, RegistrationsPerHour};
};
