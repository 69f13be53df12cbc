/*
 * Shows one client's projects as cards and implements the TRecordList commands for them.
 * DisplayProjects stores the client and the current project and rebuilds v_Shown in card order.
 * Every index from the card list or menu is then resolved through v_Shown, so the two must be
 * rebuilt together. Copy and Delete change the client's projects and then emit ProjectsChanged,
 * leaving the redisplay to the listener.
 */
#include "screens/manage/ProjectList.h"

#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/Conversions.h"
#include "model/Client.h"
#include "model/DelphiDateTime.h"
#include "model/Project.h"
#include "screens/manage/ListMenus.h"
#include "widgets/Card.h"
#include "widgets/CardList.h"

namespace {

// Builds one "Caption: value" line. The caption goes through Caption, which receives the English
// text.
QString Line(const char* Caption, const QString& Value)
{
    return ::Caption(QString::fromLatin1(Caption)) + QStringLiteral(": ") + Value;
}

} // namespace

TFrm_ProjectList::TFrm_ProjectList(TScreenServices& Services, QWidget* Parent)
    : TRecordList(Services, new TFrm_ProjectMenu(nullptr), 503, Parent)
{
    setObjectName(QStringLiteral("FProjectList"));
}

// Last change is converted as a date and time and creation only as a date; both are then written
// as dates. The description comes last, and trimmed drops the trailing newline when it is empty.
QString TFrm_ProjectList::CardDetails(const Cls_Project& TheProject)
{
    return QStringList{Line("Last change date",
                            TConversions::Date2String(
                                TDelphiDateTime::ToDateTime(TheProject.GetLastChange()).date())),
                       Line("Creation date", TConversions::Date2String(TDelphiDateTime::ToDate(
                                                 TheProject.GetCreationDate()))),
                       Line("Number of buildings", QString::number(TheProject.GetBuildings())),
                       Line("Number of storeys", QString::number(TheProject.GetFloors())),
                       Line("Number of rooms", QString::number(TheProject.GetRooms())),
                       Line("Number of diffusers", QString::number(TheProject.GetDiffusers())),
                       TheProject.GetDescription()}
        .join(QLatin1Char('\n'))
        .trimmed();
}

// The cards follow GetAvailableProjects' order, which is alphabetical or not according to the card
// list's sort. v_Shown keeps that order so that card i is project v_Shown[i].
void TFrm_ProjectList::DisplayProjects(Cls_Client& TheClient, Cls_Project* CurrentProject)
{
    v_Client = &TheClient;
    v_Current = CurrentProject;
    v_Shown.clear();
    std::vector<TCardList::TEntry> entries;
    for (const auto& project : TheClient.GetAvailableProjects(Cards().IsAlphabetical())) {
        v_Shown.push_back(project.get());
        entries.push_back(
            {project->GetName(), CardDetails(*project), project.get() == CurrentProject});
    }
    Cards().Display(entries);
    // Cards are recreated on each display, so their help texts have to be set again.
    DefineShortHelp();
}

void TFrm_ProjectList::DefineShortHelp()
{
    const auto msg = [](int MsgNr) { return TBaseMsg::GetUnicodeString(MsgNr); };
    Cards().SetSortHelp(msg(318), msg(322));
    // Each card gets the same four help messages.
    for (int i = 0; i < Cards().Count(); ++i)
        Cards().Card(i)->SetHelp(msg(155), msg(151), msg(299), msg(287));
    Menu().DefineShortHelp();
}

void TFrm_ProjectList::Redisplay()
{
    if (v_Client)
        DisplayProjects(*v_Client, v_Current);
}

// Redisplays before emitting so that the newly chosen card is already marked current when
// listeners react.
void TFrm_ProjectList::Choose(int Index)
{
    v_Current = v_Shown.at(Index);
    DisplayProjects(*v_Client, v_Current);
    Q_EMIT ProjectChosen(v_Current);
}

void TFrm_ProjectList::Edit(int Index)
{
    Q_EMIT EditWanted(v_Shown.at(Index));
}

// A copy leaves the current project unchanged, so the same one is reported back.
void TFrm_ProjectList::Copy(int Index)
{
    v_Client->CopyProject(*v_Shown.at(Index));
    Q_EMIT ProjectsChanged(v_Current);
}

void TFrm_ProjectList::Export(int Index, const QString& FileName)
{
    v_Shown.at(Index)->ExportSingleProject(FileName, *v_Client);
}

QString TFrm_ProjectList::NameAt(int Index) const
{
    return v_Shown.at(Index)->GetName();
}

// A project reported open by GetIsOpen is refused with message 485, and any other may be deleted.
int TFrm_ProjectList::DeleteRefusal(int Index) const
{
    return v_Shown.at(Index)->GetIsOpen() ? 485 : 0;
}

void TFrm_ProjectList::Delete(int Index)
{
    Cls_Project* project = v_Shown.at(Index);
    // The comparison happens before DeleteProject, so ProjectsChanged can still report whether the
    // current project went.
    const bool wasCurrent = project == v_Current;
    v_Client->DeleteProject(*project);
    Q_EMIT ProjectsChanged(wasCurrent ? nullptr : v_Current);
}
