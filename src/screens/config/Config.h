#pragma once

#include "screens/config/ProjectTree.h"
#include "widgets/Screen.h"

#include <utility>

class Cls_Client;
class Cls_Project;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class TCardMenu;
class TFrm_EditBuilding;
class TFrm_EditFloor;
class TFrm_EditRoom;
class TScreenServices;

// The Configuration step: the open project's buildings, storeys and rooms as a tree, with
// the panels that add and edit them. Choosing a room hands it to the window.
class TFrm_Config : public TScreen
{
    Q_OBJECT

public:
    TFrm_Config(TScreenServices& Services, QWidget* Parent = nullptr);

    void SetClientAndProject(Cls_Client* TheClient, Cls_Project* TheProject);
    // Shows the project's tree; an empty project gets its first building, storey and room
    // at once, the room opened in the room panel.
    void DisplayTree(Cls_SimProject& TheSimProject);
    // The project is closed: nothing of it is kept.
    void ProjectClosed();
    // The storey's and the building's name of the current room; empty for another room.
    std::pair<QString, QString> GetRoomParents(const Cls_Room* Room) const;
    std::pair<Cls_Floor*, Cls_Building*> GetHierarchy(const Cls_Room* Room) const;
    // The units changed: menus and panels close; the room panel shows the new units when
    // it is shown again.
    void UnitChanged();
    void DefineShortHelp() override;

    TProjectTree* Tree() const { return v_Tree; }

Q_SIGNALS:
    // The room to go on with; nullptr when no room is chosen any more.
    void RoomChosen(Cls_Room* Room);
    void RoomChanged();

private:
    // Builds the rows again (selection, sort, collapse and expand).
    void RebuildTree();
    // The object becomes the selected one; the current storey and room follow.
    void MakeCurrent(const TTreeObject& Object);
    void Select(const TTreeObject& Object);
    void RowClicked(int Index);
    void RowDoubleClicked(int Index);
    void RowExpanded(int Index, bool Expanded);
    void AddChild(int Index);
    void ShowMenu(int Index);
    void MenuCommand(int Command);
    void Copy(const TTreeObject& Object);
    void AskDelete(const TTreeObject& Object);
    void Delete(const TTreeObject& Object);
    void OpenBuildingPanel(Cls_Building* Building);
    void OpenFloorPanel(Cls_Building& Building, Cls_Floor* Floor);
    void OpenRoomPanel(Cls_Floor& Floor, Cls_Room* Room);
    // While a panel is open the commands and the tree wait.
    void ShowPanel(QWidget* Panel);
    void ClosePanel();
    // Back: the default-name number the panel took is given back.
    void PanelLeft();
    void TakeNumber(int& Number);
    void PanelSaved(const TTreeObject& Saved);
    void ChooseRoom(Cls_Room* Room);
    void EnableContinue();

    TScreenServices& v_Services;
    QLabel* Lbl_Title = nullptr;
    QPushButton* Btn_NewBuilding = nullptr;
    QRadioButton* RB_Alphabetical = nullptr;
    QRadioButton* RB_Historical = nullptr;
    QScrollArea* Scroll_Tree = nullptr;
    TProjectTree* v_Tree = nullptr;
    QStackedWidget* Rect_Panels = nullptr;
    QPushButton* Btn_Continue = nullptr;
    TFrm_EditBuilding* v_FrmEditBuilding = nullptr;
    TFrm_EditFloor* v_FrmEditFloor = nullptr;
    TFrm_EditRoom* v_FrmEditRoom = nullptr;
    TCardMenu* v_Menus[3] = {};
    TTreeObject v_MenuObject;

    Cls_Client* v_Client = nullptr;
    Cls_Project* v_Project = nullptr;
    Cls_SimProject* v_SimProject = nullptr;
    // The current building, storey and room, and the object of the selected row.
    TTreeObject v_Current;
    TTreeObject v_Selected;
    // The room last handed to the window: deleting it must take it back.
    TTreeObject v_Chosen;
    // The building (and storey) of the object a panel edits.
    TTreeObject v_PanelParent;
    TDefaultNumbers v_Unique;
    // The default-name number a panel took; Back gives it back.
    int* v_TakenNumber = nullptr;
};
