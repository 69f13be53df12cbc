#include "online/SignIn.h"

#include "catalogue/VentoramaDB.h"
#include "foundation/BaseMsg.h"
#include "model/User.h"
#include "online/DreamFactory.h"
#include "online/OnlineCatalogue.h"
#include "online/ORO_Connection.h"

namespace {

void Ready(Cls_User& TheUser, const TSignIn::TSignedIn& SignedIn)
{
    TVentoramaDB::SetupUserProducts(TheUser.GetUserType());
    if (SignedIn)
        SignedIn(TheUser);
}

// Reads the user list of the session and signs in the user of that address; creates his
// record first when CreateWhenAbsent. The service sets the user type itself, so a new
// record is read back once stored.
void ReadOrCreateUser(const QString& EMail, bool CreateWhenAbsent,
                      const TSignIn::TSignedIn& SignedIn, const CB_FailTrigger& Failed)
{
    TOnlineCatalogue::LoadUsers(
        [=] {
            if (Cls_User* user = Cls_User::GetUser(EMail)) {
                Ready(*user, SignedIn);
                return;
            }
            if (!CreateWhenAbsent) {
                if (Failed)
                    Failed(TBaseMsg::GetUnicodeString(431));
                return;
            }
            auto user = std::make_unique<Cls_User>();
            user->SetEmail(EMail);
            user->SetUserType(1);
            TOnlineCatalogue::AddUser(
                std::move(user),
                [=](Cls_User&) { ReadOrCreateUser(EMail, false, SignedIn, Failed); }, Failed);
        },
        Failed);
}

} // namespace

int TSignIn::CheckCredentials(const QString& EMail, const QString& Password)
{
    const QString email = EMail.trimmed();
    if (email.isEmpty())
        return 422;
    if (email.startsWith(QLatin1Char('@')))
        return 418;
    const qsizetype at = email.count(QLatin1Char('@'));
    if (at == 0)
        return 419;
    if (at > 1)
        return 421;
    if (email.endsWith(QLatin1Char('@')))
        return 420;
    if (Password.trimmed().isEmpty())
        return 423;
    return 0;
}

int TSignIn::Login(const QString& EMail, const QString& Password, const QString& PortalBaseUrl,
                   const TTransportSettings& Transport)
{
    if (const int msgNr = CheckCredentials(EMail, Password))
        return msgNr;
    TORO_Connection connection(PortalBaseUrl, Transport);
    return connection.Login(EMail.trimmed(), Password.trimmed()) ? 0 : 431;
}

void TSignIn::ReadUser(const QString& EMail, TSignedIn SignedIn, CB_FailTrigger Failed)
{
    ReadOrCreateUser(EMail.trimmed(), true, SignedIn, Failed);
}

int TSignIn::Connect(const QString& EMail, const QString& Password, const QString& PortalBaseUrl,
                     const TTransportSettings& Transport, TSignedIn SignedIn, CB_FailTrigger Failed)
{
    const int msgNr = Login(EMail, Password, PortalBaseUrl, Transport);
    if (msgNr == 0)
        ReadUser(EMail, std::move(SignedIn), std::move(Failed));
    return msgNr;
}

void TSignIn::Disconnect()
{
    TDreamFactory::SetSessionToken({});
    Cls_User::InstallUsers({});
}
