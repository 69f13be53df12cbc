/*
 * Declares the Project step screen, which lists the chosen client's projects as cards, looks
 * projects up by name, and offers New Project. Its signals pass the user's choices outward, where
 * other screens act on them. Callers must call SetClient before the lookup or cards do anything,
 * and ClearClientData drops the client again.
 */
#pragma once

#include "widgets/Screen.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class Cls_Client;
class Cls_Project;
class TFrm_NoData;
class TFrm_ProjectList;
class TScreenServices;

// The Project step: the chosen client's projects as cards, the lookup of projects by name,
// and New Project.
class TFrm_ProjectOverview : public TScreen
{
    Q_OBJECT

public:
    TFrm_ProjectOverview(TScreenServices& Services, QWidget* Parent = nullptr);

    void SetClient(Cls_Client* CurrentClient, Cls_Project* CurrentProject);
    void ClearClientData();
    void DefineShortHelp() override;
    // Gives access to the card list, for instance for its menu or for ExportRecord.
    TFrm_ProjectList* ProjectList() const { return v_ProjectList; }

Q_SIGNALS:
    // Emitted when New Project is clicked.
    void NewProject();
    // Comes from Open Project in the lookup or from choosing a card.
    void OpenProject(Cls_Project* Project);
    void EditProject(Cls_Project* Project);
    // Emitted with the shown client after a copy or delete changed which project is current.
    void ClientListChanged(Cls_Client* Client);

private:
    void BuildLayout();
    void Lookup();

    TScreenServices& v_Services;
    Cls_Client* v_Client = nullptr;
    // The current project this screen was last given; ProjectsChanged compares against it.
    Cls_Project* v_Current = nullptr;
    // Parallel to the rows of Txt_MatchingProjects; row i is v_Matches[i].
    std::vector<Cls_Project*> v_Matches;

    QLabel* Lbl_Title = nullptr;
    QPushButton* Btn_NewProject = nullptr;
    QWidget* Rect_Lookup = nullptr;
    QLineEdit* Txt_ProjectName = nullptr;
    QPushButton* Btn_Lookup = nullptr;
    QListWidget* Txt_MatchingProjects = nullptr;
    QPushButton* Btn_OpenProject = nullptr;
    QStackedWidget* v_Body = nullptr;
    TFrm_ProjectList* v_ProjectList = nullptr;
    TFrm_NoData* v_NoData = nullptr;
};
