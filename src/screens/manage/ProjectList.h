#pragma once

#include "screens/manage/CardMenu.h"

#include <QWidget>

#include <vector>

class Cls_Client;
class Cls_Project;
class TCardList;
class TScreenServices;

// A client's projects as cards, sorted on name or date, with the menu of each card: edit,
// copy, export and delete.
class TFrm_ProjectList : public QWidget
{
    Q_OBJECT

public:
    TFrm_ProjectList(TScreenServices& Services, QWidget* Parent = nullptr);

    void DisplayProjects(Cls_Client& TheClient, Cls_Project* CurrentProject);
    void DefineShortHelp();
    TCardList& Cards() const { return *v_Cards; }
    TFrm_ProjectMenu& Menu() const { return *v_Menu; }
    Cls_Project* ProjectAt(int Index) const { return v_Shown.at(Index); }
    void ExportProject(Cls_Project& TheProject, const QString& FileName);

    // "dd/MM/yyyy"
    static QString CardDetails(const Cls_Project& TheProject);

Q_SIGNALS:
    void ProjectChosen(Cls_Project* Project);
    void EditWanted(Cls_Project* Project);
    // The list changed (copy, delete): show it anew with Current (nullptr when the
    // current project went).
    void ProjectsChanged(Cls_Project* Current);

private:
    void MenuCommand(TCardMenu::TCommand Command);
    void AskDelete(Cls_Project* Project);

    TScreenServices& v_Services;
    TCardList* v_Cards = nullptr;
    TFrm_ProjectMenu* v_Menu = nullptr;
    Cls_Client* v_Client = nullptr;
    Cls_Project* v_Current = nullptr;
    std::vector<Cls_Project*> v_Shown;
    int v_MenuIndex = -1;
};
