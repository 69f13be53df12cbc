// The remembered sign-in: the address in the settings, the password never there.
#include "OnlineTestSupport.h"

#include "foundation/SettingsManager.h"
#include "online/RememberedLogin.h"

#include <QFile>

namespace {

TEST(RememberedLogin, KeepsTheAddressAndNeverWritesThePasswordIntoTheSettings)
{
    SetUpOnlineProgram();
    TRememberedLogin::SetEmail(QStringLiteral("  anna@example.com "));
    EXPECT_EQ(TRememberedLogin::GetEmail(), "anna@example.com");

    // Without a keyring (as here) the password is not remembered at all.
    EXPECT_FALSE(TRememberedLogin::SetPassword(QStringLiteral("s3cret-Pa55word")));
    EXPECT_EQ(TRememberedLogin::GetPassword(), "");

    QFile settings(TSettingsManager::FileName());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray content = settings.readAll();
    EXPECT_TRUE(content.contains("anna@example.com"));
    EXPECT_FALSE(content.contains("s3cret-Pa55word"));
    EXPECT_FALSE(content.contains("Password"));
}

} // namespace
