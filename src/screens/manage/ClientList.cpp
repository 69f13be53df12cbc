/*
 * Shows the user's available clients as cards and turns each card index from TRecordList into a
 * client. v_Shown holds the clients in card order. DisplayClients must run before any index-based
 * call, because those calls use v_User without a check. Copy and Delete change the user's list but
 * leave the redisplay to whoever receives ClientsChanged.
 */
#include "screens/manage/ClientList.h"

#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/Conversions.h"
#include "model/Client.h"
#include "model/DelphiDateTime.h"
#include "model/User.h"
#include "screens/manage/ListMenus.h"
#include "widgets/Card.h"
#include "widgets/CardList.h"

TFrm_ClientList::TFrm_ClientList(TScreenServices& Services, QWidget* Parent)
    : TRecordList(Services, new TFrm_ClientMenu(nullptr), 501, Parent)
{
    setObjectName(QStringLiteral("FClientList"));
}

void TFrm_ClientList::DisplayClients(Cls_User& TheUser, Cls_Client* CurrentClient)
{
    v_User = &TheUser;
    v_Current = CurrentClient;
    // v_Shown is rebuilt in the same loop as entries, so index i names the same client in the card
    // list and in v_Shown.
    v_Shown.clear();
    std::vector<TCardList::TEntry> entries;
    for (const auto& client : TheUser.GetAvailableClients(Cards().IsAlphabetical())) {
        v_Shown.push_back(client.get());
        const QString changed =
            TConversions::Date2String(TDelphiDateTime::ToDateTime(client->GetLastChange()).date());
        // Two lines per card, for example "Last change date: <date>" and then "Projects: 3".
        const QString details = Caption(QStringLiteral("Last change date")) + QStringLiteral(": ") +
                                changed + QLatin1Char('\n') + Caption(QStringLiteral("Projects")) +
                                QStringLiteral(": ") + QString::number(client->GetProjectCount());
        // The flag marks the card of CurrentClient; with a nullptr current client, no card is
        // marked.
        entries.push_back({client->GetName(), details, client.get() == CurrentClient});
    }
    Cards().Display(entries);
    DefineShortHelp();
}

void TFrm_ClientList::DefineShortHelp()
{
    const auto msg = [](int MsgNr) { return TBaseMsg::GetUnicodeString(MsgNr); };
    Cards().SetSortHelp(msg(158), msg(160));
    for (int i = 0; i < Cards().Count(); ++i)
        Cards().Card(i)->SetHelp(msg(153), msg(151), msg(298), msg(286));
    Menu().DefineShortHelp();
}

void TFrm_ClientList::Redisplay()
{
    if (v_User)
        DisplayClients(*v_User, v_Current);
}

void TFrm_ClientList::Choose(int Index)
{
    // at() throws std::out_of_range for an index outside the shown cards. The list is redrawn with
    // the new choice marked before listeners hear of it.
    v_Current = v_Shown.at(Index);
    DisplayClients(*v_User, v_Current);
    Q_EMIT ClientChosen(v_Current);
}

void TFrm_ClientList::Edit(int Index)
{
    Q_EMIT EditWanted(v_Shown.at(Index));
}

void TFrm_ClientList::Copy(int Index)
{
    v_User->CopyClient(*v_Shown.at(Index));
    Q_EMIT ClientsChanged(v_Current);
}

void TFrm_ClientList::Export(int Index, const QString& FileName)
{
    v_Shown.at(Index)->ExportSingleClient(FileName);
}

QString TFrm_ClientList::NameAt(int Index) const
{
    return v_Shown.at(Index)->GetName();
}

int TFrm_ClientList::DeleteRefusal(int Index) const
{
    // Returns a refusal message number when the client has an open project, and 0 otherwise.
    return v_Shown.at(Index)->HasOpenProject() ? 52 : 0;
}

void TFrm_ClientList::Delete(int Index)
{
    Cls_Client* client = v_Shown.at(Index);
    const bool wasCurrent = client == v_Current;
    v_User->DeleteClient(*client);
    // Sends nullptr when the deleted client was the current one; otherwise the current client
    // stays as it was.
    Q_EMIT ClientsChanged(wasCurrent ? nullptr : v_Current);
}
