#pragma once

#include "online/ComThread.h"
#include "online/HttpsTransport.h"

#include <QString>

#include <functional>

class Cls_User;

// Connect and Disconnect of the login screen, without the screen: the checks of the
// address and password, the portal login, and then, with the session, the user's own
// record (created at the first sign-in) and the catalogue prepared for his user type.
class TSignIn
{
public:
    using TSignedIn = std::function<void(Cls_User& TheUser)>;

    // The message for address and password as typed (both are trimmed): 422 no address,
    // 418 nothing before "@", 419 no "@", 421 more than one "@", 420 nothing after "@",
    // 423 no password; 0 when both may be sent.
    static int CheckCredentials(const QString& EMail, const QString& Password);

    // Checks, then logs in at the portal on the calling thread, which may be any thread.
    // Returns the message number of a check that failed, 431 when the portal refused or
    // could not be reached, 0 when the login succeeded (the session is then in use).
    static int Login(const QString& EMail, const QString& Password, const QString& PortalBaseUrl,
                     const TTransportSettings& Transport);
    // After a login, on the main thread: the user record of EMail is read (or created) on
    // the communication threads, and SignedIn gets it (it stays the catalogue's user
    // list's) after SetupUserProducts, or Failed gets the message of what went wrong.
    static void ReadUser(const QString& EMail, TSignedIn SignedIn, CB_FailTrigger Failed);
    // Login, then ReadUser when it succeeded; returns Login's message.
    static int Connect(const QString& EMail, const QString& Password, const QString& PortalBaseUrl,
                       const TTransportSettings& Transport, TSignedIn SignedIn,
                       CB_FailTrigger Failed);

    // Ends the session and forgets the user list.
    static void Disconnect();
};
