#pragma once

#include "widgets/Screen.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class Cls_Client;
class Cls_Project;
class Cls_User;
class TFrm_ClientList;
class TFrm_EditClient;
class TFrm_NoData;
class TScreenServices;

// The Manage step: the user's clients as cards, the lookup of clients by name with their
// projects, New Project and Import Project, and the client panel.
class TFrm_ClientOverview : public TScreen
{
    Q_OBJECT

public:
    TFrm_ClientOverview(TScreenServices& Services, QWidget* Parent = nullptr);

    void SetUser(Cls_User* CurrentUser, Cls_Client* CurrentClient);
    void ClearUserData();
    void DefineShortHelp() override;

    TFrm_ClientList* ClientList() const { return v_ClientList; }
    // Imports an export file for the user off the user-interface thread, then shows the
    // clients anew; nothing changes when it fails.
    void ImportClient(const QString& FileName);

Q_SIGNALS:
    void ClientChosen(Cls_Client* Client);
    void NewProject();
    void OpenProject(Cls_Client* Client, Cls_Project* Project);
    void ClientListChanged(Cls_Client* Client);

private:
    void BuildLayout();
    void Lookup();
    void MatchChosen(int Row);
    void EditClient(Cls_Client* Client);
    void CloseEditPanel();
    void ShowClients(Cls_Client* Current);

    TScreenServices& v_Services;
    Cls_User* v_User = nullptr;
    Cls_Client* v_Current = nullptr;
    std::vector<Cls_Client*> v_Matches;
    std::vector<Cls_Project*> v_MatchProjects;

    QWidget* Rect_CommandPanel = nullptr;
    QPushButton* Btn_NewProject = nullptr;
    QPushButton* Btn_ImportProject = nullptr;
    QWidget* Rect_Lookup = nullptr;
    QLineEdit* Txt_ClientName = nullptr;
    QPushButton* Btn_Lookup = nullptr;
    QListWidget* Txt_MatchingClients = nullptr;
    QListWidget* Txt_ClientProjects = nullptr;
    QPushButton* Btn_OpenProject = nullptr;
    QStackedWidget* v_Body = nullptr;
    TFrm_ClientList* v_ClientList = nullptr;
    TFrm_NoData* v_NoData = nullptr;
    TFrm_EditClient* v_EditClient = nullptr;
};
