/*
 * Exercises the sign-in screen of the main window. The tests cover the address and password checks
 * with their message numbers, a wrong and a right password, the remembered address, the portal
 * pages, a language switch and the hover help. Tests that reach the server wait with ServeUntil
 * until the answer's effect appears in the window. The TSignInAtAService fixture writes its own
 * server's address and API key file into the "Services" settings in SetUp, before the test body
 * calls StartWindow. The window then uses that service instead of a local one.
 */
#include "WindowFixture.h"

#include "foundation/BaseMsg.h"
#include "foundation/PreferenceStore.h"
#include "foundation/SettingsManager.h"
#include "model/User.h"
#include "online/RememberedLogin.h"
#include "OnlineTestSupport.h"
#include "screens/login/Intro.h"
#include "shell/OnlineStart.h"
#include "widgets/ShortMessage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QUrl>

namespace {

using TSignInScreen = TWindowFixture;

// Text of the "Lbl_Connection" label. It reads "Connection" while nobody is signed in and the
// user's address, with any user type, once signed in. There is no null check.
QString Connection(TFrm_Ventorama& Window)
{
    return Window.findChild<QLabel*>(QStringLiteral("Lbl_Connection"))->text();
}

TEST_F(TSignInScreen, AFreshStartShowsTheConnectStepWithTheSignInFields)
{
    StartWindow();
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Login);
    EXPECT_EQ(Window().CurrentScreen()->objectName(), "FLogin");
    ASSERT_NE(Field("Email"), nullptr);
    ASSERT_NE(Field("Password"), nullptr);
    EXPECT_EQ(Field("Password")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Field("Email")->text().isEmpty());
    EXPECT_NE(Button("Connect"), nullptr);
    EXPECT_EQ(Button("Disconnect"), nullptr) << "nobody is signed in";
    // A fresh start shows no error text.
    EXPECT_EQ(Connection(Window()), "Connection");
    EXPECT_EQ(ErrorText(), "");
}

TEST_F(TSignInScreen, EachAddressAndPasswordCheckGivesItsMessage)
{
    StartWindow();
    // Each case gives the message number expected for its input. An empty or blank address gives
    // 422, nothing before the @ 418, no @ 419, two @ 421, and nothing after the @ 420. A valid
    // address with an empty or blank password gives 423.
    const struct
    {
        const char* EMail;
        const char* Password;
        int MsgNr;
    } cases[] = {
        {"", "a password", 422},
        {"   ", "a password", 422},
        {"@example.com", "a password", 418},
        {"example.com", "a password", 419},
        {"a@b@example.com", "a password", 421},
        {"engineer@", "a password", 420},
        {"engineer@example.com", "", 423},
        {"engineer@example.com", "    ", 423},
    };
    for (const auto& test : cases) {
        TypeCredentials(QString::fromUtf8(test.EMail), QString::fromUtf8(test.Password));
        EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(test.MsgNr))
            << test.EMail << " / " << test.Password;
        // No failed check leaves the Login step.
        EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Login);
    }
}

TEST_F(TSignInScreen, AWrongPasswordGives431AndKeepsTheFields)
{
    StartWindow();
    // A full sign-in and sign-out comes first, so the wrong password is tried after a session has
    // ended.
    SignIn();
    SignOut();
    ASSERT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Login);

    // Leading spaces are typed before the address; after the failure the Email field must still
    // hold them unchanged.
    TypeCredentials(QStringLiteral("  ") + DefaultEmail, QStringLiteral("not the password"));
    // The server answers asynchronously, so the test waits until some error text appears before
    // comparing it.
    ASSERT_TRUE(ServeUntil([&] { return !ErrorText().isEmpty(); }));
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(431));
    EXPECT_EQ(Field("Email")->text(), QStringLiteral("  ") + DefaultEmail);
    EXPECT_EQ(Field("Password")->text(), "not the password");
    // After the failure, focus moves to the forgot-password button and the Manage step stays
    // disabled.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Btn_ForgotPassword");
    EXPECT_FALSE(Window().IsStepEnabled(TFrm_Ventorama::Item_Manage));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone";
}

TEST_F(TSignInScreen, TheRightPasswordSignsInWithTheKeyboardAlone)
{
    StartWindow();
    QLineEdit* email = Field("Email");
    email->setFocus();
    // The address is typed with spaces around it. The shown and remembered address is DefaultEmail
    // without them, so the input is trimmed before it is used.
    QTest::keyClicks(email, QStringLiteral(" ") + DefaultEmail + QStringLiteral(" "));
    // Tab moves focus from Email to Password, and Return there submits the form.
    QTest::keyClick(email, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Field("Password"));
    QTest::keyClicks(QApplication::focusWidget(), DefaultPassword);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(ServeUntil([&] { return Window().SelectedStep() == TFrm_Ventorama::Item_Manage; }));

    EXPECT_EQ(Connection(Window()), DefaultEmail) << "a user without a name shows his address";
    ASSERT_NE(Window().GetCurrentUser(), nullptr);
    EXPECT_EQ(Window().GetCurrentUser()->GetEmail(), DefaultEmail);
    EXPECT_TRUE(Window().IsStepEnabled(TFrm_Ventorama::Item_Manage));
    // Signing in enables Manage but not yet Project.
    EXPECT_FALSE(Window().IsStepEnabled(TFrm_Ventorama::Item_Project));
    EXPECT_EQ(TRememberedLogin::GetEmail(), DefaultEmail);

    // Back on Login, the signed-in layout shows Disconnect in place of Connect, and disconnecting
    // brings back the fields.
    Window().OpenStep(TFrm_Ventorama::Item_Login);
    EXPECT_NE(Button("Disconnect"), nullptr) << "the signed-in layout";
    EXPECT_EQ(Button("Connect"), nullptr);
    Click("Disconnect");
    EXPECT_EQ(Connection(Window()), "Connection");
    EXPECT_EQ(Window().GetCurrentUser(), nullptr);
    EXPECT_FALSE(Window().IsStepEnabled(TFrm_Ventorama::Item_Manage));
    EXPECT_NE(Field("Email"), nullptr);
}

TEST_F(TSignInScreen, TheNextStartOffersTheRememberedAddress)
{
    StartWindow();
    SignIn();
    SignOut();
    // A new window replaces the old one, as on a fresh start; its Email field must be filled from
    // the remembered address.
    v_Window = std::make_unique<TFrm_Ventorama>();
    StartWindow();
    EXPECT_EQ(Field("Email")->text(), DefaultEmail);
}

// Receives URLs handed to QDesktopServices so that no real browser opens. setUrlHandler calls the
// handler by its slot name "Open", which is why it is a Q_OBJECT slot and the file includes its
// moc output at the end.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Every URL handed over, in order.
    QList<QUrl> Opened;

public Q_SLOTS:
    void Open(const QUrl& Url) { Opened << Url; }
};

TEST_F(TSignInScreen, PortalPagesOpenInTheBrowserAndBackLeadsToTheSignIn)
{
    TUrlCatcher browser;
    // Only the http scheme is routed to the catcher.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "Open");
    StartWindow();
    const QString portal = Window().GetOnlineStart()->GetServices().PortalAddress();
    const struct
    {
        const char* Button;
        QString Path;
    } pages[] = {{"Forgot your password?", TFrm_Intro::ForgotPasswordPath},
                 {"Create an account", TFrm_Intro::CreateAccountPath}};
    for (const auto& page : pages) {
        Click(QString::fromUtf8(page.Button));
        ASSERT_FALSE(browser.Opened.isEmpty());
        // Each button opens the portal address plus its own path and switches to the "FWeb"
        // screen; Back then returns to "FLogin".
        EXPECT_EQ(browser.Opened.last(), QUrl(portal + page.Path));
        EXPECT_EQ(Window().CurrentScreen()->objectName(), "FWeb");
        Click("Back");
        EXPECT_EQ(Window().CurrentScreen()->objectName(), "FLogin");
    }
    // The handler points at a local object, so it is removed before that object goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

TEST_F(TSignInScreen, TheScreenFollowsTheLanguageAndGivesItsHoverHelp)
{
    StartWindow();
    // Storing the language and calling LanguageChanged retranslates the screen. The button
    // caption, the command list item and the field lookup by caption all follow.
    TPreferenceStore::SetLanguage(QStringLiteral("fr"));
    Window().LanguageChanged();
    EXPECT_NE(Button("Se connecter"), nullptr);
    EXPECT_EQ(Window().Commands()->item(TFrm_Ventorama::Item_Login)->text(), "Se connecter");
    EXPECT_NE(Field("Mot de passe"), nullptr) << "the field is found by its translated caption";
    // The Connect button's status tip is message 171. Hovering over it copies that text into the
    // hover strip, which the test waits for.
    EXPECT_EQ(Button("Se connecter")->statusTip(), TBaseMsg::GetUnicodeString(171));

    QTest::mouseMove(Button("Se connecter"));
    ASSERT_TRUE(ServeUntil([&] {
        return Window().HoverStrip().text() == TBaseMsg::GetUnicodeString(171);
    })) << Window().HoverStrip().text().toStdString();
    // Puts English back for the tests that follow.
    TPreferenceStore::SetLanguage(QStringLiteral("en"));
}

// A team's service: the user type comes from the service's account.
class TSignInAtAService : public TWindowFixture
{
protected:
    void SetUp() override
    {
        // The true flag gives this account its user type; the test below expects it to be shown as
        // "(Privileged User)".
        v_Server.AddAccount(QStringLiteral("lead@example.com"), DefaultPassword, true);
        // The outdated-program test raises the first number from 66 to 67 and then expects a
        // version message.
        v_Server.SetVersion(QStringLiteral("Ventorama 4D"), 66, 11, 21);
        v_Server.Start();
        // These two keys point the window at this fixture's server, which is why they are written
        // before any test calls StartWindow.
        TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("RecordService"),
                                 v_Server.GetBaseUrl());
        TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("ApiKeyFile"),
                                 v_Server.GetApiKeyFile());
    }

    // The server process belongs to the fixture and lives as long as each test does.
    TServerProcess v_Server;
};

TEST_F(TSignInAtAService, APrivilegedUserIsNamedSo)
{
    StartWindow();
    EXPECT_FALSE(Window().GetOnlineStart()->IsLocal());
    SignIn(QStringLiteral("lead@example.com"), DefaultPassword);
    EXPECT_EQ(Connection(Window()), "lead@example.com (Privileged User)");
}

TEST_F(TSignInAtAService, AnOutdatedProgramSaysSoAndDoesNotSignIn)
{
    v_Server.SetVersion(QStringLiteral("Ventorama 4D"), 67, 11, 21);
    // Starts the window step by step, not through StartWindow, so the version check's message can
    // be read right after the databases start.
    v_Window->resize(1024, 800);
    v_Window->show();
    v_Window->StartDatabases();
    ASSERT_NE(Window().GetOnlineStart(), nullptr);
    // A non-zero MsgNr from CheckVersion means the program is too old; the same message and
    // parameters must already be in the error text.
    const TOnlineStart::TVersionCheck check = Window().GetOnlineStart()->CheckVersion();
    ASSERT_NE(check.MsgNr, 0);
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(check.MsgNr, check.Params));
    TypeCredentials(QStringLiteral("lead@example.com"), DefaultPassword);
    // Nothing is expected to change, so there is no condition for ServeUntil to wait on. After a
    // fixed 100 ms the step must still be Login, with the version message unchanged.
    QTest::qWait(100);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Login);
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(check.MsgNr, check.Params));
}

} // namespace

#include "test_sign_in.moc"
