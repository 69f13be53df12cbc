#pragma once

#include "screens/manage/CardMenu.h"

#include <QWidget>

#include <vector>

class Cls_Client;
class Cls_User;
class TCardList;
class TScreenServices;

// The user's clients as cards, sorted on name or date, with the menu of each card: edit,
// copy, export and delete.
class TFrm_ClientList : public QWidget
{
    Q_OBJECT

public:
    TFrm_ClientList(TScreenServices& Services, QWidget* Parent = nullptr);

    void DisplayClients(Cls_User& TheUser, Cls_Client* CurrentClient);
    void DefineShortHelp();
    TCardList& Cards() const { return *v_Cards; }
    TFrm_ClientMenu& Menu() const { return *v_Menu; }
    // The client of a card as last shown.
    Cls_Client* ClientAt(int Index) const { return v_Shown.at(Index); }
    // Writes the client with its projects to FileName; the failure's message goes to the
    // error strip.
    void ExportClient(Cls_Client& TheClient, const QString& FileName);

Q_SIGNALS:
    void ClientChosen(Cls_Client* Client);
    void EditWanted(Cls_Client* Client);
    // The list changed (copy, delete): show it anew with Current (nullptr when the
    // current client went).
    void ClientsChanged(Cls_Client* Current);

private:
    void ShowMenu(int Index);
    void MenuCommand(TCardMenu::TCommand Command);
    void AskDelete(Cls_Client* Client);

    TScreenServices& v_Services;
    TCardList* v_Cards = nullptr;
    TFrm_ClientMenu* v_Menu = nullptr;
    Cls_User* v_User = nullptr;
    Cls_Client* v_Current = nullptr;
    std::vector<Cls_Client*> v_Shown;
    int v_MenuIndex = -1;
};
