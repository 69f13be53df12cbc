/*
 * Tests the Manage step's client and project screens for a signed-in fresh account. Clients and
 * projects are created straight through the model with AddClient, the screens are then driven by
 * clicks, typing and card menu commands, and results are read back from the model through the
 * current user. Covered are the empty-list invitation, creating a project with its client, looking
 * clients up, card sorting, copying and guarded deleting, merging clients by name, clearing a
 * logo, moving a project to a new client, and exporting a client to a file and importing it into
 * another account.
 */
#include "WindowFixture.h"

#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/DelphiDateTime.h"
#include "model/ImageControl.h"
#include "model/Project.h"
#include "model/User.h"
#include "screens/manage/ClientList.h"
#include "screens/manage/ClientOverview.h"
#include "screens/manage/ProjectList.h"
#include "screens/manage/ProjectOverview.h"
#include "widgets/Card.h"
#include "widgets/CardList.h"
#include "widgets/CardMenu.h"
#include "widgets/ShortMessage.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Signed in on a fresh account, on the Manage step.
class TManageScreens : public TWindowFixture
{
protected:
    void SetUp() override
    {
        // The window is started before SignIn, and every helper that reads the current user relies
        // on that sign-in.
        StartWindow();
        SignIn();
    }

    Cls_User& User() { return *Window().GetCurrentUser(); }

    Cls_Client* AddClient(const QString& Name, int ProjectCount = 0, const QImage& Logo = {})
    {
        // The logo goes with a 91 by 91 size, the same size the tests later load logos into.
        Cls_Client* client =
            Cls_Client::SaveClient(User(), nullptr, {Logo, QSize(91, 91)}, {}, {}, Name);
        // Projects are numbered from 1 and named after the client: AddClient("Fjord", 2) makes
        // "Fjord project 1" and "Fjord project 2", version V1.0, dated today.
        for (int i = 1; i <= ProjectCount; ++i)
            Cls_Project::SaveProject(*client, nullptr, {}, {}, {}, QStringLiteral("V1.0"), {},
                                     QStringLiteral("%1 project %2").arg(Name).arg(i),
                                     QDate::currentDate());
        return client;
    }

    Cls_Client* ClientNamed(const QString& Name)
    {
        // Exact, case-sensitive match over the user's clients; the caller does not own the pointer
        // returned, and null means no client has that name.
        for (const auto& client : User().GetAvailableClients(true))
            if (client->GetName() == Name)
                return client.get();
        return nullptr;
    }

    void ShowManage()
    {
        Window().OpenStep(TFrm_Ventorama::Item_Manage);
        ASSERT_EQ(Window().CurrentScreen()->objectName(), "FClients");
    }

    TFrm_ClientList& Clients() { return *Window().findChild<TFrm_ClientList*>(); }

    static QStringList CardNames(const TCardList& Cards)
    {
        QStringList names;
        // Names in the order the cards are shown, which the sorting and copying tests compare.
        for (int i = 0; i < Cards.Count(); ++i)
            names << Cards.Card(i)->Name();
        return names;
    }

    static void Command(TCardList& Cards, TCardMenu& Menu, int Index, TCardMenu::TCommand Command)
    {
        // The card's own menu button opens the shared menu for that card, so the action triggered
        // applies to card Index.
        QTest::mouseClick(Cards.Card(Index)->findChild<QToolButton*>(QStringLiteral("Btn_Menu")),
                          Qt::LeftButton);
        ASSERT_TRUE(Menu.isVisible());
        Menu.Action(Command)->trigger();
        // Hidden after each command so the next call starts with the menu closed and its
        // visibility check means something.
        Menu.hide();
    }

    QStringList Matches(const char* ListName)
    {
        QStringList names;
        auto* list = Window().findChild<QListWidget*>(QString::fromLatin1(ListName));
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    void Lookup(const QString& Caption, const QString& Text)
    {
        QLineEdit* field = Field(Caption);
        ASSERT_NE(field, nullptr) << Caption.toStdString();
        // The field is emptied first so each lookup replaces the one before; Return starts the
        // search.
        field->clear();
        QTest::keyClicks(field, Text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};

TEST_F(TManageScreens, AUserWithoutClientsIsInvitedToStartAProject)
{
    ShowManage();
    auto* noData = Window().findChild<QWidget*>(QStringLiteral("FNoData"));
    ASSERT_TRUE(noData->isVisible());
    EXPECT_EQ(noData->findChild<QLabel*>(QStringLiteral("Lbl_NoData"))->text(),
              TBaseMsg::GetUnicodeString(439));
    EXPECT_FALSE(Window().findChild<QWidget*>(QStringLiteral("Rect_Lookup"))->isVisible());
}

TEST_F(TManageScreens, NewProjectCreatesItsClientAndOpensConfiguration)
{
    ShowManage();
    Click("New Project");
    ASSERT_EQ(Window().CurrentScreen()->objectName(), "FEditProj");
    EXPECT_EQ(Window().findChild<QDateEdit*>(QStringLiteral("Date_Creation"))->date(),
              QDate::currentDate());
    EXPECT_EQ(Field("Project version")->text(), "V1.0");
    EXPECT_EQ(Field("Email")->text(), DefaultEmail);

    // With both names empty, Continue reports the missing project name first; the client is
    // checked only once a project name is given.
    Click("Continue");
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(487)) << "a project needs a name";
    EXPECT_EQ(Window()
                  .findChild<QLabel*>(QStringLiteral("Lbl_ProjectName"))
                  ->palette()
                  .color(QPalette::WindowText),
              QColor(0xFFFF0000));
    EXPECT_EQ(QApplication::focusWidget(), Field("Project name"));

    // The spaces around the name are dropped when the project is saved, as the name check below
    // shows.
    QTest::keyClicks(Field("Project name"), QStringLiteral("  Harbour Offices "));
    Click("Continue");
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(486)) << "and a client";
    QTest::keyClicks(Field("Client name"), QStringLiteral("Aker AS"));
    Click("Continue");

    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Config);
    ASSERT_NE(Window().GetOpenProject(), nullptr);
    EXPECT_EQ(Window().GetOpenProject()->GetName(), "Harbour Offices");
    EXPECT_EQ(Window().GetOpenProject()->GetVersion(), "V1.0");
    ASSERT_NE(Window().GetCurrentClient(), nullptr);
    EXPECT_EQ(Window().GetCurrentClient()->GetName(), "Aker AS");
    // The client typed into the form is created, so the account goes from no clients to one.
    EXPECT_EQ(User().GetAvailableClients(true).size(), 1u);
}

TEST_F(TManageScreens, LookingUpAddsTheWildcardAndFindsTheClientsProjects)
{
    AddClient(QStringLiteral("Stavanger Energi"), 2);
    AddClient(QStringLiteral("Statkraft Hall"), 1);
    AddClient(QStringLiteral("Bergen Bygg"), 1);
    ShowManage();

    // "st" matches the two clients whose names begin with "St" and not the third, so the match
    // ignores letter case; the matches come in alphabetical order.
    Lookup("Client lookup", "st");
    const QStringList found = Matches("Txt_MatchingClients");
    EXPECT_EQ(found, QStringList({"Statkraft Hall", "Stavanger Energi"}));
    // The project list shows the projects of the first match, which has one.
    EXPECT_EQ(Matches("Txt_ClientProjects"), QStringList({"Statkraft Hall project 1"}))
        << "the first match's projects";
    // Typing the wildcard gives the same matches as leaving it to be appended.
    Lookup("Client lookup", "st*");
    EXPECT_EQ(Matches("Txt_MatchingClients"), found);
    Lookup("Client lookup", "   ");
    EXPECT_EQ(Matches("Txt_MatchingClients"), found) << "an empty lookup changes nothing";

    Window().findChild<QListWidget*>(QStringLiteral("Txt_MatchingClients"))->setCurrentRow(1);
    EXPECT_EQ(Matches("Txt_ClientProjects"),
              QStringList({"Stavanger Energi project 1", "Stavanger Energi project 2"}));
    Click("Open Project");
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Config);
    EXPECT_EQ(Window().GetCurrentClient()->GetName(), "Stavanger Energi");
    EXPECT_EQ(Window().GetOpenProject()->GetName(), "Stavanger Energi project 1");
}

TEST_F(TManageScreens, CardsAreSortedOnNameOrOnTheLatestChange)
{
    Cls_Client* older = AddClient(QStringLiteral("Alpha"));
    Cls_Client* newer = AddClient(QStringLiteral("Beta"));
    // Each change date is saved with Update before the screen reads it; Gamma's date is set on the
    // returned client and saved through the lookup by name.
    older->SetLastChange(TDelphiDateTime::Now() - 10);
    older->Update();
    newer->SetLastChange(TDelphiDateTime::Now());
    newer->Update();
    AddClient(QStringLiteral("Gamma"))->SetLastChange(TDelphiDateTime::Now() - 20);
    ClientNamed("Gamma")->Update();
    ShowManage();
    EXPECT_EQ(CardNames(Clients().Cards()), QStringList({"Alpha", "Beta", "Gamma"}));
    // The history order puts the latest change first: Beta (now), Alpha (now minus 10), Gamma (now
    // minus 20), where the name order was Alpha, Beta, Gamma.
    Window().findChild<QRadioButton*>(QStringLiteral("RB_Historycal"))->click();
    EXPECT_EQ(CardNames(Clients().Cards()), QStringList({"Beta", "Alpha", "Gamma"}));
}

TEST_F(TManageScreens, CopyAddsASuffixAndDeleteAsksAndRefusesOpenProjects)
{
    Cls_Client* client = AddClient(QStringLiteral("Fjord"), 2);
    ShowManage();
    // A copy takes the original name with "_1" appended and shows after it in name order.
    Command(Clients().Cards(), Clients().Menu(), 0, TCardMenu::Copy);
    EXPECT_EQ(CardNames(Clients().Cards()), QStringList({"Fjord", "Fjord_1"}));

    // A client with the open project cannot go, nor the open project itself.
    Cls_Project* open = client->GetAvailableProjects(true).front().get();
    Window().OpenClientProject(client, open);
    ShowManage();
    Command(Clients().Cards(), Clients().Menu(), 0, TCardMenu::Delete);
    // The confirmation names the client; answering Yes still fails with message 52, and both cards
    // remain.
    EXPECT_EQ(Window().ShownMessage(), TBaseMsg::GetUnicodeString(501, {"Fjord"}));
    Click("Yes");
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(52));
    EXPECT_EQ(CardNames(Clients().Cards()).size(), 2);

    Window().ClientChosen(client);
    auto& projects = *Window().findChild<TFrm_ProjectList*>();
    ASSERT_EQ(projects.Cards().Count(), 2);
    // Card 0 is expected to be the open project taken above: its delete is refused after the
    // confirmation, while card 1 can go.
    Command(projects.Cards(), projects.Menu(), 0, TCardMenu::Delete);
    EXPECT_EQ(Window().ShownMessage(), TBaseMsg::GetUnicodeString(503, {open->GetName()}));
    Click("Yes");
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(485));
    Command(projects.Cards(), projects.Menu(), 1, TCardMenu::Delete);
    Click("Yes");
    EXPECT_EQ(projects.Cards().Count(), 1) << "another project goes";

    ShowManage();
    // Card 1 is the copy, which holds no open project, so only the user's answer decides.
    Command(Clients().Cards(), Clients().Menu(), 1, TCardMenu::Delete);
    Click("No");
    EXPECT_EQ(CardNames(Clients().Cards()).size(), 2) << "No keeps it";
    Command(Clients().Cards(), Clients().Menu(), 1, TCardMenu::Delete);
    Click("Yes");
    EXPECT_EQ(CardNames(Clients().Cards()), QStringList({"Fjord"}));
}

TEST_F(TManageScreens, SavingAClientUnderAnotherClientsNameMergesThem)
{
    AddClient(QStringLiteral("Nord Bygg"), 1);
    AddClient(QStringLiteral("Nordbygg AS"), 2);
    ShowManage();
    Command(Clients().Cards(), Clients().Menu(), 1, TCardMenu::Edit);
    QLineEdit* name = Field("Client name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Nordbygg AS");
    // An empty client name is refused with message 486 before anything is saved.
    name->clear();
    Click("Continue");
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(486));
    // The new name differs from the other client's only in letter case, so the two merge into one
    // card under the name just typed, holding 1 + 2 = 3 projects.
    QTest::keyClicks(name, QStringLiteral("nord bygg"));
    Click("Continue");
    EXPECT_EQ(CardNames(Clients().Cards()), QStringList({"nord bygg"}));
    EXPECT_EQ(ClientNamed("nord bygg")->GetProjectCount(), 3);
}

TEST_F(TManageScreens, ClearingALogoAsksAndSavingDropsIt)
{
    QImage logo(50, 50, QImage::Format_ARGB32);
    logo.fill(Qt::darkRed);
    AddClient(QStringLiteral("Logo AS"), 0, logo);
    ShowManage();
    Command(Clients().Cards(), Clients().Menu(), 0, TCardMenu::Edit);
    // The clear button sits inside the logo control and is visible only while a logo is shown.
    auto* clear = Window()
                      .findChild<QWidget*>(QStringLiteral("Img_Logo"))
                      ->findChild<QToolButton*>(QStringLiteral("Btn_Clear"));
    ASSERT_TRUE(clear->isVisible()) << "a logo is shown";
    QTest::mouseClick(clear, Qt::LeftButton);
    // Clearing asks first; No leaves the logo, Yes takes it off the form, and only Continue saves
    // the client without it, so LoadLogo afterwards finds none.
    EXPECT_EQ(Window().ShownMessage(), TBaseMsg::GetUnicodeString(497));
    Click("No");
    EXPECT_TRUE(clear->isVisible()) << "No keeps it";
    QTest::mouseClick(clear, Qt::LeftButton);
    Click("Yes");
    EXPECT_FALSE(clear->isVisible());
    Click("Continue");
    TImageControl shown{{}, QSize(91, 91)};
    EXPECT_FALSE(ClientNamed(QStringLiteral("Logo AS"))->LoadLogo(shown));
}

TEST_F(TManageScreens, ANewClientNameMovesOnlyTheEditedProject)
{
    Cls_Client* client = AddClient(QStringLiteral("Vest Eiendom"), 2);
    Cls_Project* edited = client->GetAvailableProjects(true).front().get();
    const QString editedName = edited->GetName();
    Window().ClientChosen(client);
    Window().EditProject(edited);
    ASSERT_EQ(Window().CurrentScreen()->objectName(), "FEditProj");
    EXPECT_EQ(Field("Project name")->text(), editedName);
    // A client name that does not exist yet creates that client and moves only the edited project
    // there; the old client keeps its second project and the window's current client becomes the
    // new one.
    Field("Client name")->clear();
    QTest::keyClicks(Field("Client name"), QStringLiteral("Vest Utvikling"));
    Click("Continue");

    Cls_Client* moved = ClientNamed(QStringLiteral("Vest Utvikling"));
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(moved->GetProjectCount(), 1);
    EXPECT_EQ(moved->GetAvailableProjects(true).front()->GetName(), editedName);
    ASSERT_NE(ClientNamed(QStringLiteral("Vest Eiendom")), nullptr);
    EXPECT_EQ(ClientNamed(QStringLiteral("Vest Eiendom"))->GetProjectCount(), 1);
    EXPECT_EQ(Window().GetCurrentClient(), moved);
}

TEST_F(TManageScreens, AnExportedClientImportsIntoAnotherAccountWithItsPictures)
{
    QImage logo(120, 60, QImage::Format_ARGB32);
    logo.fill(Qt::darkCyan);
    Cls_Client* client = AddClient(QStringLiteral("Export Test"), 2, logo);
    ShowManage();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("client.exp"));
    ASSERT_EQ(Clients().Cards().Card(0)->Name(), client->GetName());
    // The list is disabled while the file is written, so the test waits through ServeUntil for it
    // to be enabled again before checking that the file exists.
    Clients().ExportRecord(0, file);
    EXPECT_FALSE(Clients().isEnabled()) << "the list waits while the file is written";
    ASSERT_TRUE(ServeUntil([&] { return Clients().isEnabled(); }));
    ASSERT_TRUE(QFileInfo::exists(file)) << ErrorText().toStdString();

    SignOut();
    // The import goes into a different account, whose card list afterwards holds only the imported
    // client.
    SignIn(QStringLiteral("colleague@example.com"), DefaultPassword);
    ShowManage();
    auto* overview = Window().findChild<TFrm_ClientOverview*>();
    overview->ImportClient(file);
    ASSERT_TRUE(ServeUntil([&] { return overview->isEnabled(); }));
    EXPECT_EQ(ErrorText(), "");
    EXPECT_EQ(CardNames(Clients().Cards()), QStringList({"Export Test"}));
    Cls_Client* imported = ClientNamed(QStringLiteral("Export Test"));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->GetProjectCount(), 2);
    // Pixel (60, 30) must carry the dark cyan the exported logo was filled with, so the picture
    // came through the file.
    TImageControl shown{{}, QSize(91, 91)};
    ASSERT_TRUE(imported->LoadLogo(shown));
    EXPECT_EQ(shown.Bitmap.pixelColor(60, 30), QColor(Qt::darkCyan));

    overview->ImportClient(dir.filePath("missing.exp"));
    ASSERT_TRUE(ServeUntil([&] { return overview->isEnabled(); }));
    EXPECT_FALSE(ErrorText().isEmpty()) << "a failed import says why";
    EXPECT_EQ(CardNames(Clients().Cards()), QStringList({"Export Test"})) << "and changes nothing";
}

} // namespace
