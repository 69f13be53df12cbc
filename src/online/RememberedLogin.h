#pragma once

#include <QString>

// The sign-in remembered between runs: the e-mail address as the value "Mail" of the
// settings section "Login", the password only in the user's keyring (QtKeychain, Secret
// Service). Without a keyring the password is simply not remembered; it never goes into
// the settings file. The keyring calls wait for their answer, at most a few seconds.
class TRememberedLogin
{
public:
    static QString GetEmail();
    static void SetEmail(const QString& EMail);

    // Empty when none is kept or there is no keyring.
    static QString GetPassword();
    // An empty password removes the one kept. Returns whether the keyring took it.
    static bool SetPassword(const QString& Password);

    static inline const QString Section = QStringLiteral("Login");
    static inline const QString KeychainService = QStringLiteral("NordClima Ventorama");
};
