#include "WindowFixture.h"

#include "demo/DemoProject.h"
#include "model/Client.h"
#include "model/Project.h"
#include "model/User.h"
#include "online/OnlineCatalogue.h"
#include "widgets/ShortMessage.h"

#include <QLineEdit>
#include <QTest>

TWindowFixture::TWindowFixture()
{
    EXPECT_TRUE(v_Data.isValid());
    EXPECT_TRUE(v_ProgramFolder.isValid());
    qputenv("XDG_DATA_HOME", v_Data.path().toUtf8());
    MakeWindow();
}

void TWindowFixture::MakeWindow()
{
    v_Window = std::make_unique<TFrm_Ventorama>();
    v_Window->SetProgramPlace({v_ProgramFolder.path(), QStringLiteral("Ventorama"), {}});
}

TWindowFixture::~TWindowFixture()
{
    // A test may leave someone signed in: the window is freed, not closed.
    v_Window.reset();
}

void TWindowFixture::StartWindow()
{
    v_Window->resize(1024, 800);
    v_Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v_Window.get()));
    v_Window->StartDatabases();
    ASSERT_NE(v_Window->GetOnlineStart(), nullptr) << v_Window->ShownMessage().toStdString();
    ASSERT_TRUE(ServeUntil([] { return TOnlineCatalogue::IsCatalogueLoaded(); }));
}

void TWindowFixture::RestartWindow()
{
    v_Window.reset();
    MakeWindow();
    StartWindow();
}

QLineEdit* TWindowFixture::Field(const QString& Caption)
{
    return FindField<QLineEdit>(v_Window.get(), Caption);
}

QAbstractButton* TWindowFixture::Button(const QString& Text)
{
    return FindButton(v_Window.get(), Text);
}

void TWindowFixture::Click(const QString& ButtonText)
{
    QAbstractButton* button = Button(ButtonText);
    ASSERT_NE(button, nullptr) << ButtonText.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void TWindowFixture::TypeCredentials(const QString& EMail, const QString& Password)
{
    QLineEdit* email = Field(QStringLiteral("Email"));
    QLineEdit* password = Field(QStringLiteral("Password"));
    ASSERT_NE(email, nullptr);
    ASSERT_NE(password, nullptr);
    email->clear();
    QTest::keyClicks(email, EMail);
    password->clear();
    QTest::keyClicks(password, Password);
    QTest::keyClick(password, Qt::Key_Return);
}

void TWindowFixture::SignIn(const QString& EMail, const QString& Password)
{
    TypeCredentials(EMail, Password);
    ASSERT_TRUE(ServeUntil([&] {
        return Window().SelectedStep() == TFrm_Ventorama::Item_Manage || !ErrorText().isEmpty();
    }));
    ASSERT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Manage) << ErrorText().toStdString();
}

void TWindowFixture::SignOut()
{
    v_Window->OpenStep(TFrm_Ventorama::Item_Login);
    Click(QStringLiteral("Disconnect"));
}

QString TWindowFixture::ErrorText() const
{
    TFrm_ShortMessage& strip = v_Window->ErrorStrip();
    return strip.isVisible() ? strip.text() : QString();
}

void TWindowFixture::OpenDemoProject()
{
    Cls_Client* client = TDemoProject::BuildDemoClient(*Window().GetCurrentUser());
    ASSERT_NE(client, nullptr);
    Window().ClientChosen(client);
    Window().OpenProject(client->GetAvailableProjects(true).front().get());
}
