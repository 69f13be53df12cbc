#include "screens/manage/ProjectList.h"

#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/DelphiDateTime.h"
#include "model/Project.h"
#include "screens/manage/ExportDialog.h"
#include "widgets/Caption.h"
#include "widgets/Card.h"
#include "widgets/CardList.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"

#include <QVBoxLayout>

namespace {

QString Line(const char* Caption, const QString& Value)
{
    return ::Caption(QString::fromLatin1(Caption)) + QStringLiteral(": ") + Value;
}

} // namespace

TFrm_ProjectList::TFrm_ProjectList(TScreenServices& Services, QWidget* Parent)
    : QWidget(Parent), v_Services(Services)
{
    setObjectName(QStringLiteral("FProjectList"));
    v_Cards = new TCardList(this);
    v_Menu = new TFrm_ProjectMenu(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(v_Cards);
    connect(v_Cards, &TCardList::SortChanged, this, [this] {
        if (v_Client)
            DisplayProjects(*v_Client, v_Current);
    });
    connect(v_Cards, &TCardList::Chosen, this, [this](int Index) {
        v_Current = v_Shown.at(Index);
        DisplayProjects(*v_Client, v_Current);
        Q_EMIT ProjectChosen(v_Current);
    });
    connect(v_Cards, &TCardList::MenuWanted, this, [this](int Index) {
        v_MenuIndex = Index;
        v_Menu->ShowBeside(v_Cards->Card(Index));
    });
    connect(v_Menu, &TCardMenu::CommandChosen, this, &TFrm_ProjectList::MenuCommand);
}

QString TFrm_ProjectList::CardDetails(const Cls_Project& TheProject)
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    return QStringList{
        Line("Last change date",
             TDelphiDateTime::ToDateTime(TheProject.GetLastChange()).toString(format)),
        Line("Creation date", TDelphiDateTime::ToDate(TheProject.GetCreationDate()).toString(format)),
        Line("Number of buildings", QString::number(TheProject.GetBuildings())),
        Line("Number of storeys", QString::number(TheProject.GetFloors())),
        Line("Number of rooms", QString::number(TheProject.GetRooms())),
        Line("Number of diffusers", QString::number(TheProject.GetDiffusers())),
        TheProject.GetDescription()}
        .join(QLatin1Char('\n'))
        .trimmed();
}

void TFrm_ProjectList::DisplayProjects(Cls_Client& TheClient, Cls_Project* CurrentProject)
{
    v_Client = &TheClient;
    v_Current = CurrentProject;
    v_Shown.clear();
    std::vector<TCardList::TEntry> entries;
    for (const auto& project : TheClient.GetAvailableProjects(v_Cards->IsAlphabetical())) {
        v_Shown.push_back(project.get());
        entries.push_back({project->GetName(), CardDetails(*project), project.get() == CurrentProject});
    }
    v_Cards->Display(entries);
    DefineShortHelp();
}

void TFrm_ProjectList::DefineShortHelp()
{
    const auto msg = [](int MsgNr) { return TBaseMsg::GetUnicodeString(MsgNr); };
    v_Cards->SetSortHelp(msg(318), msg(322));
    for (int i = 0; i < v_Cards->Count(); ++i)
        v_Cards->Card(i)->SetHelp(msg(155), msg(151), msg(299), msg(287));
    v_Menu->DefineShortHelp();
}

void TFrm_ProjectList::MenuCommand(TCardMenu::TCommand Command)
{
    if (v_MenuIndex < 0 || v_MenuIndex >= static_cast<int>(v_Shown.size()))
        return;
    Cls_Project* project = v_Shown[v_MenuIndex];
    switch (Command) {
    case TCardMenu::Edit:
        Q_EMIT EditWanted(project);
        break;
    case TCardMenu::Copy:
        v_Client->CopyProject(*project);
        Q_EMIT ProjectsChanged(v_Current);
        break;
    case TCardMenu::Export:
        if (const QString file = TExportDialog::AskExportFile(this); !file.isEmpty())
            ExportProject(*project, file);
        break;
    case TCardMenu::Delete:
        AskDelete(project);
        break;
    }
}

void TFrm_ProjectList::ExportProject(Cls_Project& TheProject, const QString& FileName)
{
    TExportDialog::Run(v_Services,
                       [&] { TheProject.ExportSingleProject(FileName, *v_Client); });
}

void TFrm_ProjectList::AskDelete(Cls_Project* Project)
{
    setEnabled(false);
    v_Services.AskQuestion(503, {Project->GetName()}, [this, Project](bool Delete) {
        setEnabled(true);
        if (!Delete)
            return;
        if (Project->GetIsOpen()) {
            v_Services.ErrorStrip().ShowErrorMessage(485);
            return;
        }
        const bool wasCurrent = Project == v_Current;
        v_Client->DeleteProject(*Project);
        Q_EMIT ProjectsChanged(wasCurrent ? nullptr : v_Current);
    });
}
