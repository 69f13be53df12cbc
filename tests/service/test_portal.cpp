// The portal: the login as the program sends it, refusals that never look like success,
// the throttle, the two pages and account creation when it is open, and the program's
// local mode.

#include "service/AccountStore.h"
#include "service/LoginThrottle.h"
#include "service/PortalPages.h"
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The program's login body, written character by character with its escapes.
std::string ProgramLoginBody(const QString& Email, const QString& Password)
{
    const auto escaped = [](const QString& Text) {
        QString result;
        for (const QChar c : Text) {
            switch (c.unicode()) {
            case '\b':
                result += QLatin1String("\\b");
                break;
            case '\t':
                result += QLatin1String("\\t");
                break;
            case '\n':
                result += QLatin1String("\\n");
                break;
            case '\f':
                result += QLatin1String("\\f");
                break;
            case '\r':
                result += QLatin1String("\\r");
                break;
            case '"':
                result += QLatin1String("\\\"");
                break;
            case '\\':
                result += QLatin1String("\\\\");
                break;
            default:
                result += c;
            }
        }
        return result;
    };
    return QStringLiteral("{ \"meta\": { \"email\": \"%1\", \"password\" : \"%2\"}}")
        .arg(escaped(Email), escaped(Password))
        .toStdString();
}

class Portal : public TServiceFixture
{
protected:
    THttpReply ProgramLogin(const QString& Email, const QString& Password) const
    {
        return TServiceClient(v_Port, {})
            .Post("/api/login", ProgramLoginBody(Email, Password), "application/vnd.api+json");
    }

    static QString TokenOf(const THttpReply& Reply)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(Reply.Body))
            .object()[QStringLiteral("meta")]
            .toObject()[QStringLiteral("apiKey")]
            .toString();
    }

    static void ExpectRefused(const THttpReply& Reply, int Status)
    {
        EXPECT_EQ(Reply.Status, Status) << Reply.Body;
        EXPECT_EQ(Reply.Body.find("apiKey"), std::string::npos) << Reply.Body;
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(Reply.Body))
                      .object()[QStringLiteral("error")]
                      .toObject()[QStringLiteral("code")]
                      .toInt(),
                  Status);
    }

    const QString Email = QStringLiteral("jane@example.test");
    const QString Secret = QStringLiteral("say \"hello\" \\ w\u00f6rld");
};

TEST_F(Portal, TheProgramsLoginGetsASessionToken)
{
    v_Folder->GetAccounts().SetAccount(Email, Secret, 1);
    // The program trims the address the user typed; the service folds a-z.
    const THttpReply reply = ProgramLogin(QStringLiteral("Jane@Example.TEST"), Secret);
    ASSERT_EQ(reply.Status, 200) << reply.Body;
    EXPECT_NE(reply.Body.find("apiKey"), std::string::npos);
    const QString token = TokenOf(reply);
    EXPECT_EQ(token.size(), 64);

    TServiceClient client(v_Port, v_Folder->GetApiKey(), token);
    EXPECT_EQ(client.ReadTable(QStringLiteral("Tbl_User")).Status, 200);
    // Every login opens a session of its own; the earlier ones stay.
    const QString second = TokenOf(ProgramLogin(Email, Secret));
    EXPECT_NE(second, token);
    EXPECT_EQ(client.ReadTable(QStringLiteral("Tbl_User")).Status, 200);
}

TEST_F(Portal, RefusalsNeverLookLikeSuccess)
{
    v_Folder->GetAccounts().SetAccount(Email, Secret, 1);
    const THttpReply wrong = ProgramLogin(Email, QStringLiteral("apiKey"));
    const THttpReply unknown = ProgramLogin(QStringLiteral("apiKey@example.test"), Secret);
    ExpectRefused(wrong, 401);
    ExpectRefused(unknown, 401);
    EXPECT_EQ(wrong.Body, unknown.Body);
    for (const std::string& body :
         {std::string("apiKey"), std::string("{\"meta\": {\"email\": 1}}"),
          std::string("{\"meta\": \"apiKey\"}"), std::string()}) {
        ExpectRefused(
            TServiceClient(v_Port, {}).Post("/api/login", body, "application/vnd.api+json"), 400);
    }
    ExpectRefused(TServiceClient(v_Port, {})
                      .Post("/api/login", std::string(20000, ' '), "application/vnd.api+json"),
                  413);
}

TEST_F(Portal, RepeatedFailuresHoldTheAddressBack)
{
    v_Folder->GetAccounts().SetAccount(Email, Secret, 1);
    v_Folder->GetAccounts().SetAccount(QStringLiteral("john@example.test"), Secret, 1);
    for (int i = 0; i < 5; ++i)
        ExpectRefused(ProgramLogin(Email, QStringLiteral("guess %1").arg(i)), 401);
    // Held back now, even with the right password, without the password being checked.
    const THttpReply held = ProgramLogin(Email.toUpper(), Secret);
    ExpectRefused(held, 429);
    EXPECT_GT(std::stoi(held.RetryAfter), 0);
    EXPECT_EQ(ProgramLogin(QStringLiteral("john@example.test"), Secret).Status, 200);
}

TEST_F(Portal, ThePagesAndClosedRegistration)
{
    const TServiceClient browser(v_Port, {});
    const THttpReply forgot = browser.Get("/customer/account/forgotpassword/");
    EXPECT_EQ(forgot.Status, 200);
    EXPECT_EQ(forgot.ContentType, "text/html; charset=utf-8");
    EXPECT_NE(forgot.Body.find("administrator"), std::string::npos);

    const THttpReply create = browser.Get("/customer/account/create/");
    EXPECT_EQ(create.Status, 200);
    EXPECT_EQ(create.Body.find("<form"), std::string::npos);
    const THttpReply refused = browser.Post("/customer/account/create/",
                                            "email=eve%40example.test&password=long+enough+1&"
                                            "confirmation=long+enough+1",
                                            "application/x-www-form-urlencoded");
    EXPECT_EQ(refused.Status, 403);
    EXPECT_FALSE(v_Folder->GetAccounts().FindAccount(QStringLiteral("eve@example.test")));
}

TEST_F(Portal, OpenRegistrationCreatesAccounts)
{
    TServiceOptions options;
    options.OpenRegistration = true;
    Restart(options);
    const TServiceClient browser(v_Port, {});
    EXPECT_NE(browser.Get("/customer/account/create/").Body.find("<form"), std::string::npos);

    const auto submit = [&browser](const char* Form) {
        return browser.Post("/customer/account/create/", Form, "application/x-www-form-urlencoded");
    };
    const THttpReply created = submit("email=eve%40example.test&password=long+enough+%22%3C%3E&"
                                      "confirmation=long+enough+%22%3C%3E");
    EXPECT_EQ(created.Status, 200) << created.Body;
    EXPECT_EQ(
        ProgramLogin(QStringLiteral("eve@example.test"), QStringLiteral("long enough \"<>")).Status,
        200);
    EXPECT_EQ(v_Folder->GetAccounts().FindAccount(QStringLiteral("eve@example.test"))->UserType, 1);

    // An address that has an account is answered like a new one, and keeps its password.
    const THttpReply again =
        submit("email=EVE%40example.test&password=other+password&confirmation=other+password");
    EXPECT_EQ(again.Status, created.Status);
    EXPECT_EQ(
        QString::fromStdString(again.Body).replace(QLatin1String("EVE@"), QLatin1String("eve@")),
        QString::fromStdString(created.Body));
    ExpectRefused(
        ProgramLogin(QStringLiteral("eve@example.test"), QStringLiteral("other password")), 401);
    EXPECT_EQ(
        submit("email=ann%40example.test&password=long+enough&confirmation=long+enougH").Status,
        400);
    EXPECT_EQ(submit("email=ann%40example.test&password=short&confirmation=short").Status, 400);
    const THttpReply hostile =
        submit("email=%3Cscript%3E+x%40y&password=long+enough+1&confirmation=long+enough+1");
    EXPECT_EQ(hostile.Status, 400);
    EXPECT_EQ(hostile.Body.find("<script>"), std::string::npos);
    EXPECT_FALSE(v_Folder->GetAccounts().FindAccount(QStringLiteral("ann@example.test")));
}

TEST_F(Portal, RegistrationIsLimitedInRatePerAddress)
{
    TServiceOptions options;
    options.OpenRegistration = true;
    Restart(options);
    const TServiceClient browser(v_Port, {});
    for (int i = 0; i <= TPortalPages::RegistrationsPerAddress; ++i) {
        const std::string form = "email=user" + std::to_string(i) +
                                 "%40example.test&password=long+enough&confirmation=long+enough";
        const THttpReply reply =
            browser.Post("/customer/account/create/", form, "application/x-www-form-urlencoded");
        if (i < TPortalPages::RegistrationsPerAddress) {
            EXPECT_EQ(reply.Status, 200) << i;
        } else {
            EXPECT_EQ(reply.Status, 429);
            EXPECT_GT(std::stoi(reply.RetryAfter), 0);
        }
    }
    EXPECT_FALSE(v_Folder->GetAccounts().FindAccount(
        QStringLiteral("user%1@example.test").arg(TPortalPages::RegistrationsPerAddress)));
}

TEST_F(Portal, ParallelGuessesGetNoMorePasswordChecksThanTheThrottleAllows)
{
    TServiceOptions options;
    // All guesses come at once, none is turned away at the door.
    options.Connections.MaxPerAddress = options.Connections.MaxConnections;
    Restart(options);
    v_Folder->GetAccounts().SetAccount(Email, Secret, 1);
    std::vector<std::thread> guesses;
    std::atomic<int> checked = 0;
    std::atomic<int> heldBack = 0;
    for (int i = 0; i < 40; ++i)
        guesses.emplace_back([&, i] {
            const int status = ProgramLogin(Email, QStringLiteral("guess %1").arg(i)).Status;
            ++(status == 401 ? checked : heldBack);
            EXPECT_TRUE(status == 401 || status == 429) << status;
        });
    for (std::thread& guess : guesses)
        guess.join();
    EXPECT_EQ(checked, TLoginThrottle::FreeFailures);
    EXPECT_EQ(heldBack, 40 - TLoginThrottle::FreeFailures);
}

std::mutex LogLock;
QStringList Log;

void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& Message)
{
    std::lock_guard lock(LogLock);
    Log << Message;
}

TEST_F(Portal, FailedLoginsAreLoggedWithoutThePassword)
{
    v_Folder->GetAccounts().SetAccount(Email, Secret, 1);
    const QtMessageHandler previous = qInstallMessageHandler(KeepMessage);
    ExpectRefused(ProgramLogin(Email, QStringLiteral("s3cret guess")), 401);
    qInstallMessageHandler(previous);
    std::lock_guard lock(LogLock);
    ASSERT_EQ(Log.size(), 1);
    EXPECT_TRUE(Log[0].contains(Email, Qt::CaseInsensitive)) << Log[0].toStdString();
    EXPECT_TRUE(Log[0].contains(QLatin1String("127.0.0.1"))) << Log[0].toStdString();
    EXPECT_FALSE(Log[0].contains(QLatin1String("s3cret"))) << Log[0].toStdString();
}

TEST_F(Portal, TheLocalModeCreatesTheAccountAtTheFirstLogin)
{
    TServiceOptions options;
    options.CreateAccountsOnLogin = true;
    Restart(options);
    EXPECT_EQ(ProgramLogin(Email, QStringLiteral("first")).Status, 200);
    ExpectRefused(ProgramLogin(Email, QStringLiteral("second")), 401);
    EXPECT_EQ(ProgramLogin(Email, QStringLiteral("first")).Status, 200);
    ExpectRefused(ProgramLogin(QStringLiteral("no address"), QStringLiteral("first")), 401);
}

} // namespace
