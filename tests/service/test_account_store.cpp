// Accounts and sessions: argon2id hashes and token digests only, addresses compared
// folding a-z alone, sessions ending after their lifetime without use.

#include "service/AccountStore.h"
#include "service/ServiceSql.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Each test gets a fresh SQLite file in its own temporary folder, with the account tables created.
class AccountStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(v_Dir.isValid());
        v_Db = std::make_unique<TSqlDatabase>(DatabaseFile());
        v_Accounts = std::make_unique<TAccountStore>(*v_Db);
        v_Accounts->CreateTables();
    }

    QString DatabaseFile() const { return v_Dir.filePath(QStringLiteral("accounts.sqlite")); }

    // Everything SQLite has written, the log included.
    QByteArray StoredBytes() const
    {
        QByteArray bytes;
        // Both the main file and the write-ahead log are read, since recently written rows may sit
        // only in the -wal file; a file that cannot be opened is skipped.
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(DatabaseFile() + suffix);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    QTemporaryDir v_Dir;
    std::unique_ptr<TSqlDatabase> v_Db;
    std::unique_ptr<TAccountStore> v_Accounts;
};

const QString Email = QStringLiteral("Jane.Doe@Example.test");
// The secret holds a quote, a blank and non-ASCII characters, so a password must survive escaping
// and encoding unchanged.
const QString Secret = QStringLiteral("pa\"ss w\xc3\xb6rd");

TEST_F(AccountStore, ChecksPasswordsAndFoldsOnlyAToZ)
{
    EXPECT_TRUE(v_Accounts->SetAccount(Email, Secret, TAccountStore::OrdinaryUserType));
    // The address has surrounding blanks and other letter case, so this passes only if the store
    // trims it and folds ASCII letters.
    const auto account =
        v_Accounts->CheckPassword(QStringLiteral(" jane.doe@EXAMPLE.TEST "), Secret);
    ASSERT_TRUE(account);
    // The stored address keeps the case it was set with.
    EXPECT_EQ(account->Email, Email);
    EXPECT_EQ(account->UserType, TAccountStore::OrdinaryUserType);
    EXPECT_FALSE(v_Accounts->CheckPassword(Email, Secret + QLatin1Char('x')));
    EXPECT_FALSE(v_Accounts->CheckPassword(QStringLiteral("nobody@example.test"), Secret));

    // Between the next two lookups only the non-ASCII letter changes: the first keeps it and
    // matches, the second replaces it and must not, so folding stops at a-z.
    v_Accounts->SetAccount(QString::fromUtf8("j\xc3\xb6rg@example.test"), Secret, 1);
    EXPECT_TRUE(v_Accounts->FindAccount(QString::fromUtf8("J\xc3\xb6RG@example.test")));
    EXPECT_FALSE(v_Accounts->FindAccount(QString::fromUtf8("J\xc3\x96RG@example.test")));
}

TEST_F(AccountStore, SettingAnAccountAgainChangesPasswordAndTypeAndEndsItsSessions)
{
    v_Accounts->SetAccount(Email, Secret, TAccountStore::OrdinaryUserType);
    const auto account = v_Accounts->FindAccount(Email);
    // The store is handed the current time instead of reading a clock, so tests choose the time of
    // every use.
    const QString token = v_Accounts->OpenSession(account->Id, 1000);
    ASSERT_TRUE(v_Accounts->FindSession(token, 1000));

    // SetAccount returns false when the account already existed, and the address in upper case
    // still finds it.
    EXPECT_FALSE(v_Accounts->SetAccount(Email.toUpper(), QStringLiteral("another secret"),
                                        TAccountStore::PrivilegedUserType));
    EXPECT_FALSE(v_Accounts->CheckPassword(Email, Secret));
    const auto changed = v_Accounts->CheckPassword(Email, QStringLiteral("another secret"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->Id, account->Id);
    EXPECT_EQ(changed->UserType, TAccountStore::PrivilegedUserType);
    // The old token is refused even though its lifetime has not run out.
    EXPECT_FALSE(v_Accounts->FindSession(token, 1000));
}

TEST_F(AccountStore, KeepsNeitherPasswordsNorTokensInTheClear)
{
    v_Accounts->SetAccount(Email, Secret, TAccountStore::OrdinaryUserType);
    const QString token = v_Accounts->OpenSession(v_Accounts->FindAccount(Email)->Id, 1000);
    // The token has 64 characters; neither its text nor the bytes it gives as hex may appear in
    // the stored files, so only a digest of it can be kept.
    EXPECT_EQ(token.size(), 64);
    TSqlStatement hash = v_Db->Prepare(QStringLiteral("SELECT PasswordHash FROM Svc_Account"));
    ASSERT_TRUE(hash.Step());
    // The stored hash is in the encoded form whose prefix names the algorithm.
    EXPECT_TRUE(hash.ColumnText(0).startsWith(QLatin1String("$argon2id$")));
    const QByteArray stored = StoredBytes();
    EXPECT_FALSE(stored.contains(Secret.toUtf8()));
    EXPECT_FALSE(stored.contains(token.toLatin1()));
    EXPECT_FALSE(stored.contains(QByteArray::fromHex(token.toLatin1())));
}

TEST_F(AccountStore, SessionsEndAfterTheirLifetimeWithoutUse)
{
    v_Accounts->SetAccount(Email, Secret, TAccountStore::OrdinaryUserType);
    const qint64 start = 1000;
    const QString token = v_Accounts->OpenSession(v_Accounts->FindAccount(Email)->Id, start);
    // Trace with lifetime L from 1000: a use at 1000+L-1 restarts the lifetime, so 1000+2L-2 is
    // still within L of that use and restarts it again. 1000+3L is more than L later, so the
    // session has ended, and it stays ended even when asked about an earlier time.
    const qint64 life = TAccountStore::SessionLifetime;
    // Each use within the lifetime starts it again.
    EXPECT_TRUE(v_Accounts->FindSession(token, start + life - 1));
    EXPECT_TRUE(v_Accounts->FindSession(token, start + 2 * life - 2));
    EXPECT_FALSE(v_Accounts->FindSession(token, start + 3 * life));
    EXPECT_FALSE(v_Accounts->FindSession(token, start + 2 * life - 2));
    // A short string that is no token and an empty one are both refused.
    EXPECT_FALSE(v_Accounts->FindSession(QStringLiteral("0123"), start));
    EXPECT_FALSE(v_Accounts->FindSession(QString(), start));
}

TEST_F(AccountStore, RefusesAddressesThatAreNoneAndWeakPasswords)
{
    // Each pair breaks one rule: no at sign, empty part before or after it, two at signs, a blank
    // inside the address, a password too short, or a password with a leading or trailing blank.
    const std::pair<const char*, const char*> refused[] = {
        {"no-at-sign", "long enough"},      {"@example.test", "long enough"},
        {"jane@", "long enough"},           {"a@b@c", "long enough"},
        {"jane doe@x.test", "long enough"}, {"jane@x.test", "short"},
        {"jane@x.test", " leading blank"},  {"jane@x.test", "trailing blank "}};
    for (const auto& [email, password] : refused)
        EXPECT_THROW(v_Accounts->SetAccount(QLatin1String(email), QLatin1String(password), 1),
                     std::invalid_argument)
            << email << " / " << password;
    // A password one character over the maximum length is refused as well.
    EXPECT_THROW(v_Accounts->SetAccount(
                     Email, QString(TAccountStore::MaxPasswordLength + 1, QLatin1Char('x')), 1),
                 std::invalid_argument);
    // None of the refused attempts stored an account.
    EXPECT_FALSE(v_Accounts->FindAccount(QStringLiteral("jane@x.test")));
}

TEST_F(AccountStore, CreatesAnAccountOnlyOnce)
{
    // CreateAccount accepts a one-character password that SetAccount would refuse. It returns
    // false, rather than throwing, for an address already taken in any case, an invalid address or
    // an empty password.
    EXPECT_TRUE(v_Accounts->CreateAccount(Email, QStringLiteral("x"), 1));
    EXPECT_FALSE(v_Accounts->CreateAccount(Email.toLower(), QStringLiteral("y"), 1));
    EXPECT_TRUE(v_Accounts->CheckPassword(Email, QStringLiteral("x")));
    EXPECT_FALSE(v_Accounts->CreateAccount(QStringLiteral("none"), QStringLiteral("x"), 1));
    EXPECT_FALSE(v_Accounts->CreateAccount(QStringLiteral("b@x.test"), QString(), 1));
}

} // namespace
