#pragma once

#include <QtGlobal>

class TAccountStore;
class TLoginThrottle;

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

// POST "/api/login" with {"meta": {"email": E, "password": P}}: on the right password
// HTTP 200 and {"meta": {"apiKey": TOKEN}}, TOKEN a new session token for the header
// "X-DreamFactory-Session-Token"; else 401 (wrong address or password alike, logged with
// the client's address), 429 while the throttle holds the attempt back, 400 for a body
// that is no such JSON. Replies to
// refused logins never contain the word the program looks for. With CreateAccounts (the
// program's local mode) an unknown address becomes an account with the password given.
// Like the portal's own login it takes no API key.
class TPortalLogin
{
public:
    TPortalLogin(TAccountStore& Accounts, TLoginThrottle& Throttle, bool CreateAccounts);

    void Handle(const httplib::Request& Request, httplib::Response& Response) const;

    // Larger bodies are refused before they are read (TServiceRouter).
    static constexpr qsizetype MaxBodyBytes = 16 * 1024;

private:
    TAccountStore& v_Accounts;
    TLoginThrottle& v_Throttle;
    bool v_CreateAccounts;
};
