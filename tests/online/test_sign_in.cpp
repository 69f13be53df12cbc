// Connect and Disconnect against the real server: the checks, the portal login, the user's
// record created at the first sign-in and found at the next.
#include "OnlineTestSupport.h"

#include "catalogue/VentoramaDB.h"
#include "model/User.h"
#include "objectstore/MetaDBException.h"
#include "online/DreamFactory.h"
#include "online/ORO_Connection.h"
#include "online/SignIn.h"

namespace {

TEST(SignInChecks, TellWhatIsWrongWithTheAddressOrPassword)
{
    // Each address and password comes with the message number CheckCredentials must give; 0 means
    // accepted, and the last case shows that spaces around the address are allowed.
    const struct
    {
        const char* Email;
        const char* Password;
        int MsgNr;
    } cases[] = {
        {"", "secret", 422},
        {"   ", "secret", 422},
        {"@example.com", "secret", 418},
        {"anna.example.com", "secret", 419},
        {"an@na@example.com", "secret", 421},
        {"anna@", "secret", 420},
        {"anna@example.com", "    ", 423},
        {"  anna@example.com  ", "secret", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSignIn::CheckCredentials(c.Email, c.Password), c.MsgNr) << c.Email;
}

class SignIn : public TOnlineFixture
{
protected:
    void SetUp() override
    {
        // The account exists before the base SetUp, but nothing signs in here, so each test
        // controls its own sign-in.
        v_Server.AddAccount(QStringLiteral("anna@example.com"), Password);
        TOnlineFixture::SetUp();
    }
};

TEST_F(SignIn, TheFirstSignInCreatesTheUserAndTheNextFindsIt)
{
    // Spaces around the address are trimmed before it is stored; the second sign-in differs only
    // in letter case and must find the same record.
    Cls_User* first = TOnlineFixture::SignIn(QStringLiteral("  anna@example.com "), Password);
    ASSERT_NE(first, nullptr);
    const int id = first->GetID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(first->GetEmail(), "anna@example.com");
    EXPECT_EQ(first->GetUserType(), 1);
    // Disconnect ends the session and empties the cached users.
    TSignIn::Disconnect();
    EXPECT_FALSE(TDreamFactory::HasSession());
    EXPECT_TRUE(Cls_User::GetUsers().empty());

    Cls_User* second = TOnlineFixture::SignIn(QStringLiteral("ANNA@example.com"), Password);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetID(), id);
    EXPECT_EQ(Cls_User::GetUsers().size(), 1u);
}

TEST_F(SignIn, AWrongPasswordIsRefusedAndChangesNothing)
{
    bool called = false;
    // Connect itself returns 431 for the wrong password; serving events for 200 ms afterwards
    // shows that neither callback fires later.
    const int msgNr = TSignIn::Connect(
        QStringLiteral("anna@example.com"), QStringLiteral("wrong password"), v_Server.GetBaseUrl(),
        {}, [&](Cls_User&) { called = true; }, [&](const QString&) { called = true; });
    EXPECT_EQ(msgNr, 431);
    EXPECT_FALSE(TDreamFactory::HasSession());
    ServeUntil([] { return false; }, 200);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Cls_User::GetUsers().empty());
}

TEST_F(SignIn, TheLoginHandsTheSessionToTheRecordEngine)
{
    TORO_Connection connection(v_Server.GetBaseUrl(), {});
    ASSERT_TRUE(connection.Login(QStringLiteral("anna@example.com"), Password));
    EXPECT_TRUE(TDreamFactory::HasSession());
    EXPECT_TRUE(connection.GetResponse().contains("apiKey"));
    // Without the session the user table is closed.
    TDreamFactory::SetSessionToken({});
    EXPECT_THROW(Cls_User::GetRecords(), TMetaDBException);
}

} // namespace
