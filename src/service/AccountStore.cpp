#include "service/AccountStore.h"

#include "foundation/StringMatching.h"
#include "service/ServiceCrypto.h"
#include "service/ServiceSql.h"

#include <stdexcept>

namespace {

std::optional<TAccount> AccountOf(const TSqlStatement& Statement)
{
    return TAccount{Statement.ColumnInt(0), Statement.ColumnText(1), int(Statement.ColumnInt(2))};
}

} // namespace

TAccountStore::TAccountStore(TSqlDatabase& Db) : v_Db(Db) {}

void TAccountStore::CreateTables()
{
    v_Db.Exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Svc_Account (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "EmailKey TEXT NOT NULL UNIQUE, Email TEXT NOT NULL, PasswordHash TEXT NOT NULL, "
        "UserType INTEGER NOT NULL) STRICT"));
    v_Db.Exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS Svc_Session (TokenDigest BLOB PRIMARY KEY, "
                       "AccountId INTEGER NOT NULL, ExpiresAt INTEGER NOT NULL) STRICT"));
}

void TAccountStore::CheckNewCredentials(const QString& Email, const QString& Password)
{
    if (!IsEmailAddress(Email))
        throw std::invalid_argument("\"" + Email.toStdString() + "\" is no e-mail address");
    if (Password.size() < MinPasswordLength)
        throw std::invalid_argument("a password has at least " + std::to_string(MinPasswordLength) +
                                    " characters");
    if (Password != Password.trimmed())
        throw std::invalid_argument("a password does not begin or end with a blank (the "
                                    "program leaves them out)");
    if (Password.size() > MaxPasswordLength)
        throw std::invalid_argument("a password has at most " + std::to_string(MaxPasswordLength) +
                                    " characters");
}

bool TAccountStore::SetAccount(const QString& Email, const QString& Password, int UserType)
{
    CheckNewCredentials(Email, Password);
    const QString hash = ServiceCrypto::HashPassword(Password);
    TSqlTransaction transaction(v_Db);
    const std::optional<TAccount> existing = ReadAccount(Email, nullptr);
    if (existing) {
        TSqlStatement update = v_Db.Prepare(
            QStringLiteral("UPDATE Svc_Account SET PasswordHash = ?, UserType = ? WHERE Id = ?"));
        update.BindAll({hash, qint64(UserType), existing->Id});
        update.Run();
        TSqlStatement endSessions =
            v_Db.Prepare(QStringLiteral("DELETE FROM Svc_Session WHERE AccountId = ?"));
        endSessions.Bind(1, existing->Id);
        endSessions.Run();
    } else {
        TSqlStatement insert =
            v_Db.Prepare(QStringLiteral("INSERT INTO Svc_Account (EmailKey, Email, PasswordHash, "
                                        "UserType) VALUES (?, ?, ?, ?)"));
        insert.BindAll({EmailKey(Email), Email.trimmed(), hash, qint64(UserType)});
        insert.Run();
    }
    transaction.Commit();
    return !existing;
}

bool TAccountStore::CreateAccount(const QString& Email, const QString& Password, int UserType)
{
    if (!IsEmailAddress(Email) || Password.isEmpty() || Password.size() > MaxPasswordLength)
        return false;
    if (FindAccount(Email))
        return false;
    const QString hash = ServiceCrypto::HashPassword(Password);
    auto lock = v_Db.Lock();
    TSqlStatement insert = v_Db.Prepare(QStringLiteral(
        "INSERT OR IGNORE INTO Svc_Account (EmailKey, Email, PasswordHash, UserType) "
        "VALUES (?, ?, ?, ?)"));
    insert.BindAll({EmailKey(Email), Email.trimmed(), hash, qint64(UserType)});
    insert.Run();
    TSqlStatement changes = v_Db.Prepare(QStringLiteral("SELECT changes()"));
    return changes.Step() && changes.ColumnInt(0) == 1;
}

std::optional<TAccount> TAccountStore::FindAccount(const QString& Email) const
{
    return ReadAccount(Email, nullptr);
}

std::optional<TAccount> TAccountStore::CheckPassword(const QString& Email,
                                                     const QString& Password) const
{
    QString hash;
    const std::optional<TAccount> account = ReadAccount(Email, &hash);
    if (!account) {
        ServiceCrypto::VerifyNothing(Password);
        return std::nullopt;
    }
    if (!ServiceCrypto::VerifyPassword(hash, Password))
        return std::nullopt;
    return account;
}

QString TAccountStore::OpenSession(qint64 AccountId, qint64 Now)
{
    const QString token = ServiceCrypto::RandomHex(32);
    TSqlTransaction transaction(v_Db);
    TSqlStatement expired =
        v_Db.Prepare(QStringLiteral("DELETE FROM Svc_Session WHERE ExpiresAt <= ?"));
    expired.Bind(1, Now);
    expired.Run();
    TSqlStatement insert = v_Db.Prepare(QStringLiteral(
        "INSERT INTO Svc_Session (TokenDigest, AccountId, ExpiresAt) VALUES (?, ?, ?)"));
    insert.BindAll({ServiceCrypto::TokenDigest(token), AccountId, Now + SessionLifetime});
    insert.Run();
    transaction.Commit();
    return token;
}

std::optional<TAccount> TAccountStore::FindSession(const QString& Token, qint64 Now)
{
    const QByteArray digest = ServiceCrypto::TokenDigest(Token);
    auto lock = v_Db.Lock();
    TSqlStatement find = v_Db.Prepare(
        QStringLiteral("SELECT a.Id, a.Email, a.UserType, s.ExpiresAt FROM Svc_Session s "
                       "JOIN Svc_Account a ON a.Id = s.AccountId WHERE s.TokenDigest = ?"));
    find.Bind(1, digest);
    if (!find.Step())
        return std::nullopt;
    const std::optional<TAccount> account = AccountOf(find);
    const qint64 expiresAt = find.ColumnInt(3);
    if (expiresAt <= Now) {
        TSqlStatement end =
            v_Db.Prepare(QStringLiteral("DELETE FROM Svc_Session WHERE TokenDigest = ?"));
        end.Bind(1, digest);
        end.Run();
        return std::nullopt;
    }
    if (Now + SessionLifetime - expiresAt > SessionRenewal) {
        TSqlStatement renew = v_Db.Prepare(
            QStringLiteral("UPDATE Svc_Session SET ExpiresAt = ? WHERE TokenDigest = ?"));
        renew.BindAll({Now + SessionLifetime, digest});
        renew.Run();
    }
    return account;
}

bool TAccountStore::IsEmailAddress(const QString& Email)
{
    const QString address = Email.trimmed();
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (address.size() > 254 || at <= 0 || at == address.size() - 1 ||
        address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    for (const QChar c : address)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c.isSpace())
            return false;
    return true;
}

QString TAccountStore::EmailKey(const QString& Email)
{
    return TStringMatching::AsciiUpper(Email.trimmed());
}

std::optional<TAccount> TAccountStore::ReadAccount(const QString& Email,
                                                   QString* PasswordHash) const
{
    auto lock = v_Db.Lock();
    TSqlStatement find = v_Db.Prepare(QStringLiteral(
        "SELECT Id, Email, UserType, PasswordHash FROM Svc_Account WHERE EmailKey = ?"));
    find.Bind(1, EmailKey(Email));
    if (!find.Step())
        return std::nullopt;
    if (PasswordHash)
        *PasswordHash = find.ColumnText(3);
    return AccountOf(find);
}
