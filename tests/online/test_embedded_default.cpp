// The program started without a configured service runs its own and reaches Connect with
// the catalogue loaded from it.
#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/SettingsManager.h"
#include "model/User.h"
#include "online/OnlineCatalogue.h"
#include "online/SignIn.h"
#include "shell/MainUI.h"
#include "shell/OnlineStart.h"
#include "TestSettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class EmbeddedDefault : public ::testing::Test
{
protected:
    // Pointing the XDG data folder at the test's temporary folder gives each test an empty one of
    // its own.
    void SetUp() override
    {
        ASSERT_TRUE(v_Data.isValid());
        qputenv("XDG_DATA_HOME", v_Data.path().toUtf8());
    }

    TTestSettings v_Settings;
    QTemporaryDir v_Data;
};

TEST_F(EmbeddedDefault, ReachesConnectWithTheCatalogueOfItsOwnService)
{
    TFrm_Ventorama window;
    window.show();
    window.StartDatabases();
    // A null online start means starting the databases failed; the window's shown message tells
    // why.
    ASSERT_NE(window.GetOnlineStart(), nullptr) << window.ShownMessage().toStdString();
    EXPECT_TRUE(window.GetOnlineStart()->IsLocal());
    // Message number 0 means no version message; before sign-in the login step is selected and
    // managing is disabled.
    EXPECT_EQ(window.GetOnlineStart()->VersionMsgNr(), 0);
    EXPECT_EQ(window.SelectedStep(), TFrm_Ventorama::Item_Login);
    EXPECT_FALSE(window.IsStepEnabled(TFrm_Ventorama::Item_Manage));
    // The catalogue is loaded in the background from the service the program runs itself, allowed
    // up to two minutes.
    ASSERT_TRUE(QTest::qWaitFor([] { return TOnlineCatalogue::IsCatalogueLoaded(); }, 120000));
    EXPECT_EQ(TVentoramaDB::GetAllProducts().size(), 53u);

    // Local mode: the first sign-in with an address creates the account and its user.
    const TServiceSettings& services = window.GetOnlineStart()->GetServices();
    Cls_User* user = nullptr;
    QString failure;
    // A return of 0 means the sign-in was started; its outcome arrives later through one of the
    // two callbacks.
    ASSERT_EQ(TSignIn::Connect(
                  QStringLiteral("local@example.com"), QStringLiteral("my password"),
                  services.PortalAddress(), services.Transport,
                  [&](Cls_User& User) { user = &User; },
                  [&](const QString& Message) { failure = Message; }),
              0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return user || !failure.isEmpty(); }, 60000));
    ASSERT_NE(user, nullptr) << failure.toStdString();
    EXPECT_EQ(user->GetEmail(), "local@example.com");
    EXPECT_GT(user->GetID(), 0);
    // The account now exists, so the same address with another password is refused at once with
    // 431, before any callback.
    EXPECT_EQ(TSignIn::Connect(QStringLiteral("local@example.com"),
                               QStringLiteral("other password"), services.PortalAddress(),
                               services.Transport, {}, {}),
              431);
    TSignIn::Disconnect();
}

TEST_F(EmbeddedDefault, ClosingOrQuittingStopsTheCommunicationAndFreeingServesNoEvents)
{
    {
        TFrm_Ventorama window;
        window.show();
        window.StartDatabases();
        ASSERT_NE(window.GetOnlineStart(), nullptr) << window.ShownMessage().toStdString();
        EXPECT_TRUE(TOnlineCatalogue::GetThreadsAllowed());
        window.close();
        EXPECT_FALSE(TOnlineCatalogue::GetThreadsAllowed()) << "stopped on closing";
    }
    {
        TFrm_Ventorama window;
        window.StartDatabases();
        ASSERT_NE(window.GetOnlineStart(), nullptr) << window.ShownMessage().toStdString();
        // The quit is queued so that exec starts and returns through the quit path, which must
        // also stop the threads.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        EXPECT_FALSE(TOnlineCatalogue::GetThreadsAllowed()) << "stopped on quitting";
    }
    bool served = false;
    {
        TFrm_Ventorama window;
        window.StartDatabases();
        ASSERT_NE(window.GetOnlineStart(), nullptr) << window.ShownMessage().toStdString();
        // The single-shot call is queued while the window lives; had the window's destructor
        // served events, `served` would be true.
        QTimer::singleShot(0, [&served] { served = true; });
    }
    EXPECT_FALSE(served) << "the window's end ran the event loop";
    // Serving the queued call here keeps it from firing during a later test, while `served` still
    // exists.
    QCoreApplication::processEvents();
}

TEST_F(EmbeddedDefault, AConfiguredServiceWithoutItsKeyIsShownAndConnectStillOpens)
{
    // A remote service is configured but its key file does not exist, so no online start is made
    // and the window shows a message about the API key.
    TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("RecordService"),
                             QStringLiteral("https://records.example.com"));
    TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("ApiKeyFile"),
                             v_Data.filePath(QStringLiteral("missing")));
    TFrm_Ventorama window;
    window.StartDatabases();
    EXPECT_EQ(window.GetOnlineStart(), nullptr);
    EXPECT_TRUE(window.ShownMessage().contains("API key")) << window.ShownMessage().toStdString();
    EXPECT_EQ(window.SelectedStep(), TFrm_Ventorama::Item_Login);
}

} // namespace
