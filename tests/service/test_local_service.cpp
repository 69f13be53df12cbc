// The program's own service: in-process on 127.0.0.1, seeded with the demo catalogue, the
// first sign-in with an address creating that account.
#include "service/LocalService.h"
#include "ServiceTestSupport.h"

#include <QDir>

namespace {

TEST(LocalService, ServesTheDemoCatalogueAndCreatesAccountsAtFirstSignIn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("service"));
    QString apiKey;
    {
        TLocalService service(folder, TestMetaData());
        ASSERT_GT(service.GetPort(), 0);
        EXPECT_EQ(service.GetBaseUrl(),
                  QStringLiteral("http://127.0.0.1:%1").arg(service.GetPort()));
        apiKey = service.GetApiKey();
        EXPECT_EQ(apiKey.size(), 64);

        const TServiceClient anonymous(service.GetPort(), apiKey);
        EXPECT_EQ(anonymous.ReadOk(QStringLiteral("Tbl_Product")).size(), 53u);
        EXPECT_EQ(anonymous.ReadOk(QStringLiteral("Tbl_Version")).size(), 1u);

        EXPECT_FALSE(
            anonymous
                .LoginToken(QStringLiteral("anna@example.com"), QStringLiteral("first password"))
                .isEmpty());
        EXPECT_TRUE(
            anonymous
                .LoginToken(QStringLiteral("anna@example.com"), QStringLiteral("another password"))
                .isEmpty());
    }
    // The next start keeps the folder, its key and its accounts.
    TLocalService again(folder, TestMetaData());
    EXPECT_EQ(again.GetApiKey(), apiKey);
    const TServiceClient anonymous(again.GetPort(), apiKey);
    EXPECT_FALSE(
        anonymous.LoginToken(QStringLiteral("anna@example.com"), QStringLiteral("first password"))
            .isEmpty());
}

} // namespace
