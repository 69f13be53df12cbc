/*
 * Assembles the Project step: a title, a New Project button, a stacked body holding either the
 * project cards or the no-data placeholder, and the lookup column. SetClient decides which body is
 * shown and resets the lookup. Lookup fills v_Matches and the matches list in the same order, so a
 * selected row maps straight to a project. The project list's signals are forwarded as this
 * screen's own, and a change to the list redisplays the client.
 */
#include "screens/manage/ProjectOverview.h"

#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "screens/manage/LookupPanel.h"
#include "screens/manage/NoData.h"
#include "screens/manage/ProjectList.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TFrm_ProjectOverview::TFrm_ProjectOverview(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Services(Services)
{
    setObjectName(QStringLiteral("FProjects"));
    BuildLayout();
    connect(Btn_NewProject, &QPushButton::clicked, this, &TFrm_ProjectOverview::NewProject);
    connect(Btn_Lookup, &QPushButton::clicked, this, &TFrm_ProjectOverview::Lookup);
    connect(Txt_ProjectName, &QLineEdit::returnPressed, this, &TFrm_ProjectOverview::Lookup);
    // The row is checked against v_Matches, so a cleared list or no selection opens nothing.
    connect(Btn_OpenProject, &QPushButton::clicked, this, [this] {
        const int row = Txt_MatchingProjects->currentRow();
        if (row >= 0 && row < static_cast<int>(v_Matches.size()))
            Q_EMIT OpenProject(v_Matches[row]);
    });
    connect(v_ProjectList, &TFrm_ProjectList::ProjectChosen, this,
            &TFrm_ProjectOverview::OpenProject);
    connect(v_ProjectList, &TFrm_ProjectList::EditWanted, this, &TFrm_ProjectOverview::EditProject);
    // currentGone is computed before SetClient overwrites v_Current. It is true when the list
    // reports a current project other than this screen's, for example nullptr after the current
    // one was deleted. Only then does the client list hear of the change.
    connect(v_ProjectList, &TFrm_ProjectList::ProjectsChanged, this, [this](Cls_Project* Current) {
        const bool currentGone = Current != v_Current;
        SetClient(v_Client, Current);
        if (currentGone)
            Q_EMIT ClientListChanged(v_Client);
    });
}

void TFrm_ProjectOverview::BuildLayout()
{
    Lbl_Title = new QLabel(this);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_ProjectsTitle"));
    ShowAsTitle(Lbl_Title, 1.4);
    Btn_NewProject = new QPushButton(QStringLiteral("New Project"), this);
    Btn_NewProject->setObjectName(QStringLiteral("Btn_NewProject"));
    auto* commands = new QHBoxLayout;
    commands->addWidget(Btn_NewProject);
    commands->addStretch();

    // A local is enough: the panel's widgets belong to this screen through Panel, and only their
    // pointers are kept.
    TLookupPanel lookup(this, QStringLiteral("Project lookup"),
                        QStringLiteral("Matching projects"));
    Rect_Lookup = lookup.Panel;
    Txt_ProjectName = lookup.Text;
    Txt_ProjectName->setObjectName(QStringLiteral("Txt_ProjectName"));
    Btn_Lookup = lookup.Button;
    Txt_MatchingProjects = lookup.Matches;
    Txt_MatchingProjects->setObjectName(QStringLiteral("Txt_MatchingProjects"));
    Btn_OpenProject = lookup.AddOpenButton();

    // The body switches between the cards and the placeholder in place, so the layout around it
    // stays fixed.
    v_Body = new QStackedWidget(this);
    v_ProjectList = new TFrm_ProjectList(v_Services, v_Body);
    v_NoData = new TFrm_NoData(v_Body);
    v_Body->addWidget(v_ProjectList);
    v_Body->addWidget(v_NoData);

    auto* body = new QHBoxLayout;
    body->addWidget(v_Body, 1);
    body->addWidget(Rect_Lookup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbl_Title);
    layout->addLayout(commands);
    layout->addLayout(body, 1);
}

// Resets everything tied to the previous client: the title's name argument, the lookup results and
// an open card menu. A null client, or one without projects, shows message 440 and hides the
// lookup.
void TFrm_ProjectOverview::SetClient(Cls_Client* CurrentClient, Cls_Project* CurrentProject)
{
    v_Client = CurrentClient;
    v_Current = CurrentProject;
    Lbl_Title->setText(
        TBaseMsg::GetUnicodeString(496, {CurrentClient ? CurrentClient->GetName() : QString()}));
    Txt_MatchingProjects->clear();
    v_Matches.clear();
    v_ProjectList->Menu().hide();
    if (v_Client && v_Client->HasProjects()) {
        Rect_Lookup->show();
        v_Body->setCurrentWidget(v_ProjectList);
        v_ProjectList->DisplayProjects(*v_Client, CurrentProject);
        return;
    }
    Rect_Lookup->hide();
    v_NoData->ShowMessage(440);
    v_Body->setCurrentWidget(v_NoData);
}

// Forgets the client and the matches without touching the widgets. Until SetClient is called,
// Lookup does nothing because v_Client is null.
void TFrm_ProjectOverview::ClearClientData()
{
    v_Client = nullptr;
    v_Current = nullptr;
    v_Matches.clear();
}

void TFrm_ProjectOverview::DefineShortHelp()
{
    SetHelp(Btn_NewProject, 302);
    SetHelp(Txt_ProjectName, 291);
    SetHelp(Btn_Lookup, 382);
    // The lookup button shows only an icon, so it takes the status tip read after SetHelp as its
    // accessible name.
    Btn_Lookup->setAccessibleName(Btn_Lookup->statusTip());
    SetHelp(Txt_MatchingProjects, 296);
    SetHelp(Btn_OpenProject, 303);
    v_ProjectList->DefineShortHelp();
}

void TFrm_ProjectOverview::Lookup()
{
    // For example, typing "Off" looks up "Off*". An empty entry, or no client, returns at once and
    // leaves the previous matches shown.
    const QString pattern = TLookupPanel::Pattern(Txt_ProjectName->text());
    if (pattern.isEmpty() || !v_Client)
        return;
    v_Matches = v_Client->Match(pattern);
    Txt_MatchingProjects->clear();
    for (const Cls_Project* project : v_Matches)
        Txt_MatchingProjects->addItem(project->GetName());
    // Selecting the first match lets Open Project work without a click in the list.
    if (!v_Matches.empty())
        Txt_MatchingProjects->setCurrentRow(0);
}
