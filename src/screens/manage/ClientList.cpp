#include "screens/manage/ClientList.h"

#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/DelphiDateTime.h"
#include "model/User.h"
#include "screens/manage/ExportDialog.h"
#include "widgets/Caption.h"
#include "widgets/Card.h"
#include "widgets/CardList.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"

#include <QVBoxLayout>

TFrm_ClientList::TFrm_ClientList(TScreenServices& Services, QWidget* Parent)
    : QWidget(Parent), v_Services(Services)
{
    setObjectName(QStringLiteral("FClientList"));
    v_Cards = new TCardList(this);
    v_Menu = new TFrm_ClientMenu(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(v_Cards);
    connect(v_Cards, &TCardList::SortChanged, this, [this] {
        if (v_User)
            DisplayClients(*v_User, v_Current);
    });
    connect(v_Cards, &TCardList::Chosen, this, [this](int Index) {
        v_Current = v_Shown.at(Index);
        DisplayClients(*v_User, v_Current);
        Q_EMIT ClientChosen(v_Current);
    });
    connect(v_Cards, &TCardList::MenuWanted, this, &TFrm_ClientList::ShowMenu);
    connect(v_Menu, &TCardMenu::CommandChosen, this, &TFrm_ClientList::MenuCommand);
}

void TFrm_ClientList::DisplayClients(Cls_User& TheUser, Cls_Client* CurrentClient)
{
    v_User = &TheUser;
    v_Current = CurrentClient;
    v_Shown.clear();
    std::vector<TCardList::TEntry> entries;
    for (const auto& client : TheUser.GetAvailableClients(v_Cards->IsAlphabetical())) {
        v_Shown.push_back(client.get());
        const QString details =
            Caption(QStringLiteral("Last change date")) + QStringLiteral(": ") +
            TDelphiDateTime::ToDateTime(client->GetLastChange()).toString(QStringLiteral("dd/MM/yyyy")) +
            QLatin1Char('\n') + Caption(QStringLiteral("Projects")) + QStringLiteral(": ") +
            QString::number(client->GetProjectCount());
        entries.push_back({client->GetName(), details, client.get() == CurrentClient});
    }
    v_Cards->Display(entries);
    DefineShortHelp();
}

void TFrm_ClientList::DefineShortHelp()
{
    const auto msg = [](int MsgNr) { return TBaseMsg::GetUnicodeString(MsgNr); };
    v_Cards->SetSortHelp(msg(158), msg(160));
    for (int i = 0; i < v_Cards->Count(); ++i)
        v_Cards->Card(i)->SetHelp(msg(153), msg(151), msg(298), msg(286));
    v_Menu->DefineShortHelp();
}

void TFrm_ClientList::ShowMenu(int Index)
{
    v_MenuIndex = Index;
    v_Menu->ShowBeside(v_Cards->Card(Index));
}

void TFrm_ClientList::MenuCommand(TCardMenu::TCommand Command)
{
    if (v_MenuIndex < 0 || v_MenuIndex >= static_cast<int>(v_Shown.size()))
        return;
    Cls_Client* client = v_Shown[v_MenuIndex];
    switch (Command) {
    case TCardMenu::Edit:
        Q_EMIT EditWanted(client);
        break;
    case TCardMenu::Copy:
        v_User->CopyClient(*client);
        Q_EMIT ClientsChanged(v_Current);
        break;
    case TCardMenu::Export:
        if (const QString file = TExportDialog::AskExportFile(this); !file.isEmpty())
            ExportClient(*client, file);
        break;
    case TCardMenu::Delete:
        AskDelete(client);
        break;
    }
}

void TFrm_ClientList::ExportClient(Cls_Client& TheClient, const QString& FileName)
{
    TExportDialog::Run(v_Services, [&] { TheClient.ExportSingleClient(FileName); });
}

void TFrm_ClientList::AskDelete(Cls_Client* Client)
{
    setEnabled(false);
    v_Services.AskQuestion(501, {Client->GetName()}, [this, Client](bool Delete) {
        setEnabled(true);
        if (!Delete)
            return;
        if (Client->HasOpenProject()) {
            v_Services.ErrorStrip().ShowErrorMessage(52);
            return;
        }
        const bool wasCurrent = Client == v_Current;
        v_User->DeleteClient(*Client);
        Q_EMIT ClientsChanged(wasCurrent ? nullptr : v_Current);
    });
}
