/*
 * The Manage screen. A stacked body shows the client cards, a no-data message or the client panel.
 * Beside it, a lookup panel finds clients by name and lists the projects of the chosen match.
 * v_User and v_Current are the state all handlers share. SetUser clears the lookup results, hides
 * the card menu and closes the client panel before it picks the body page. Changes made in the
 * card list or the client panel come back through SetUser. ClientListChanged tells the window when
 * the current client changed.
 */
#include "screens/manage/ClientOverview.h"

#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/User.h"
#include "screens/manage/ClientList.h"
#include "screens/manage/EditClient.h"
#include "screens/manage/ExportDialog.h"
#include "screens/manage/LookupPanel.h"
#include "screens/manage/NoData.h"
#include "widgets/ScreenServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TFrm_ClientOverview::TFrm_ClientOverview(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Services(Services)
{
    setObjectName(QStringLiteral("FClients"));
    // BuildLayout must run before the connects below, because they use the widgets it creates.
    BuildLayout();
    connect(Btn_NewProject, &QPushButton::clicked, this, &TFrm_ClientOverview::NewProject);
    connect(Btn_ImportProject, &QPushButton::clicked, this, [this] {
        // An empty file name is skipped.
        if (const QString file = TExportDialog::AskImportFile(this); !file.isEmpty())
            ImportClient(file);
    });
    connect(Btn_Lookup, &QPushButton::clicked, this, &TFrm_ClientOverview::Lookup);
    connect(Txt_ClientName, &QLineEdit::returnPressed, this, &TFrm_ClientOverview::Lookup);
    connect(Txt_MatchingClients, &QListWidget::currentRowChanged, this,
            &TFrm_ClientOverview::MatchChosen);
    connect(Btn_OpenProject, &QPushButton::clicked, this, [this] {
        const int client = Txt_MatchingClients->currentRow();
        const int project = Txt_ClientProjects->currentRow();
        // Row -1 means nothing is selected in that list. Both rows line up with v_Matches and
        // v_MatchProjects, which Lookup and MatchChosen fill in the same order as the list items.
        if (client >= 0 && project >= 0 && project < static_cast<int>(v_MatchProjects.size()))
            Q_EMIT OpenProject(v_Matches.at(client), v_MatchProjects.at(project));
    });

    connect(v_ClientList, &TFrm_ClientList::ClientChosen, this, [this](Cls_Client* Client) {
        v_Current = Client;
        Q_EMIT ClientChosen(Client);
    });
    connect(v_ClientList, &TFrm_ClientList::EditWanted, this, &TFrm_ClientOverview::EditClient);
    connect(v_ClientList, &TFrm_ClientList::ClientsChanged, this, [this](Cls_Client* Current) {
        // The comparison is made before SetUser overwrites v_Current. After deleting the current
        // client, the list sends nullptr, which differs from v_Current, so the window is told. A
        // copy sends the current client back, so it is not told.
        const bool currentGone = Current != v_Current;
        SetUser(v_User, Current);
        if (currentGone)
            Q_EMIT ClientListChanged(Current);
    });
    connect(v_EditClient, &TFrm_EditClient::Closed, this, &TFrm_ClientOverview::CloseEditPanel);
    connect(v_EditClient, &TFrm_EditClient::Saved, this, [this](Cls_Client* Client, bool Merged) {
        CloseEditPanel();
        v_Current = Client;
        // The saved client becomes current and the cards are rebuilt, so a client merged away no
        // longer appears among them.
        SetUser(v_User, Client);
        // The client merged away may be the one the window holds.
        if (Merged)
            Q_EMIT ClientListChanged(Client);
    });
}

void TFrm_ClientOverview::BuildLayout()
{
    auto* title = new QLabel(QStringLiteral("Client Management"), this);
    title->setObjectName(QStringLiteral("Lbl_Title"));
    ShowAsTitle(title, 1.4);

    Rect_CommandPanel = new QWidget(this);
    Rect_CommandPanel->setObjectName(QStringLiteral("Rect_CommandPanel"));
    Btn_NewProject = new QPushButton(QStringLiteral("New Project"), Rect_CommandPanel);
    Btn_NewProject->setObjectName(QStringLiteral("Btn_NewProject"));
    Btn_ImportProject = new QPushButton(QStringLiteral("Import Project"), Rect_CommandPanel);
    Btn_ImportProject->setObjectName(QStringLiteral("Btn_ImportProject"));
    auto* commands = new QHBoxLayout(Rect_CommandPanel);
    commands->setContentsMargins(0, 0, 0, 0);
    commands->addWidget(Btn_NewProject);
    commands->addWidget(Btn_ImportProject);
    commands->addStretch();

    // Only the widget pointers of the lookup helper are kept; the helper object itself ends with
    // this method.
    TLookupPanel lookup(this, QStringLiteral("Client lookup"), QStringLiteral("Matching clients"));
    Rect_Lookup = lookup.Panel;
    Txt_ClientName = lookup.Text;
    Txt_ClientName->setObjectName(QStringLiteral("Txt_ClientName"));
    Btn_Lookup = lookup.Button;
    Txt_MatchingClients = lookup.Matches;
    Txt_MatchingClients->setObjectName(QStringLiteral("Txt_MatchingClients"));
    Txt_ClientProjects = lookup.AddList(QStringLiteral("Client projects"));
    Txt_ClientProjects->setObjectName(QStringLiteral("Txt_ClientProjects"));
    Btn_OpenProject = lookup.AddOpenButton();

    // The stack shows its first added page, the client list, until setCurrentWidget picks another;
    // the later code always switches by widget, never by index.
    v_Body = new QStackedWidget(this);
    v_ClientList = new TFrm_ClientList(v_Services, v_Body);
    v_NoData = new TFrm_NoData(v_Body);
    v_EditClient = new TFrm_EditClient(v_Services, v_Body);
    v_Body->addWidget(v_ClientList);
    v_Body->addWidget(v_NoData);
    v_Body->addWidget(v_EditClient);

    auto* body = new QHBoxLayout;
    // The stretch factor gives the stacked body the spare width beside the lookup panel.
    body->addWidget(v_Body, 1);
    body->addWidget(Rect_Lookup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(Rect_CommandPanel);
    layout->addLayout(body, 1);
}

void TFrm_ClientOverview::SetUser(Cls_User* CurrentUser, Cls_Client* CurrentClient)
{
    v_User = CurrentUser;
    v_Current = CurrentClient;
    Txt_MatchingClients->clear();
    Txt_ClientProjects->clear();
    v_Matches.clear();
    v_MatchProjects.clear();
    // Hides a card menu that may still be open over the previous cards.
    v_ClientList->Menu().hide();
    CloseEditPanel();
    // A null user and a user without clients both get the no-data page, with the lookup panel
    // hidden.
    if (v_User && v_User->HasClients()) {
        Rect_Lookup->show();
        ShowClients(CurrentClient);
        return;
    }
    Rect_Lookup->hide();
    v_NoData->ShowMessage(439);
    v_Body->setCurrentWidget(v_NoData);
}

void TFrm_ClientOverview::ShowClients(Cls_Client* Current)
{
    v_Body->setCurrentWidget(v_ClientList);
    v_ClientList->DisplayClients(*v_User, Current);
}

void TFrm_ClientOverview::ClearUserData()
{
    v_User = nullptr;
    v_Current = nullptr;
    v_Matches.clear();
    v_MatchProjects.clear();
}

void TFrm_ClientOverview::DefineShortHelp()
{
    SetHelp(Btn_NewProject, 302);
    SetHelp(Btn_ImportProject, 280);
    SetHelp(Txt_ClientName, 290);
    SetHelp(Btn_Lookup, 382);
    // This runs after the button's SetHelp, so the accessible name copies the status tip as it
    // stands at that point.
    Btn_Lookup->setAccessibleName(Btn_Lookup->statusTip());
    SetHelp(Txt_MatchingClients, 295);
    SetHelp(Txt_ClientProjects, 167);
    SetHelp(Btn_OpenProject, 303);
    v_ClientList->DefineShortHelp();
    v_EditClient->DefineShortHelp();
}

void TFrm_ClientOverview::ImportClient(const QString& FileName)
{
    if (!v_User)
        return;
    // The work lambda captures the user pointer by value, so it does not read v_User while it
    // runs. The clients are redisplayed only when the import succeeded; on failure nothing
    // changes.
    Cls_User* user = v_User;
    TExportDialog::Run(
        v_Services, this, [user, FileName] { user->ImportClient(FileName); },
        [this](bool Succeeded) {
            if (Succeeded)
                SetUser(v_User, v_Current);
        });
}

void TFrm_ClientOverview::Lookup()
{
    const QString pattern = TLookupPanel::Pattern(Txt_ClientName->text());
    // An empty pattern or a missing user returns at once, leaving the previous matches on show.
    if (pattern.isEmpty() || !v_User)
        return;
    v_Matches = v_User->Match(pattern);
    Txt_MatchingClients->clear();
    for (const Cls_Client* client : v_Matches)
        Txt_MatchingClients->addItem(client->GetName());
    // setCurrentRow(0) after clear() changes the current row and so triggers MatchChosen(0), which
    // fills the projects. With no match, MatchChosen(-1) is called directly to empty the project
    // list.
    if (!v_Matches.empty())
        Txt_MatchingClients->setCurrentRow(0);
    else
        MatchChosen(-1);
}

void TFrm_ClientOverview::MatchChosen(int Row)
{
    Txt_ClientProjects->clear();
    v_MatchProjects.clear();
    // Row is -1 when no match is selected, and then the project list stays empty.
    if (Row < 0 || Row >= static_cast<int>(v_Matches.size()))
        return;
    for (const auto& project : v_Matches[Row]->GetAvailableProjects(true)) {
        v_MatchProjects.push_back(project.get());
        Txt_ClientProjects->addItem(project->GetName());
    }
    if (!v_MatchProjects.empty())
        Txt_ClientProjects->setCurrentRow(0);
}

void TFrm_ClientOverview::EditClient(Cls_Client* Client)
{
    Rect_CommandPanel->setEnabled(false);
    Rect_Lookup->setEnabled(false);
    // Expects SetUser to have set v_User; the client panel covers the cards until Closed or Saved
    // calls CloseEditPanel.
    v_EditClient->DisplayClientData(*v_User, *Client);
    v_Body->setCurrentWidget(v_EditClient);
}

void TFrm_ClientOverview::CloseEditPanel()
{
    Rect_CommandPanel->setEnabled(true);
    Rect_Lookup->setEnabled(true);
    // Only the client panel's page is swapped back, so a no-data page that is showing stays.
    if (v_Body->currentWidget() == v_EditClient)
        v_Body->setCurrentWidget(v_ClientList);
}
