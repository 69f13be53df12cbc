/*
 * Shows the buildings, storeys and rooms of a simulation project as a tree, opens edit panels for
 * them, copies or deletes them through card menus, and announces the room to work on. State is
 * shared between the handlers through several members: v_Current is the building, storey and room
 * the screen points at, v_Selected is the row picked in the tree, and v_Chosen is the room last
 * sent with RoomChosen. v_PanelParent is the owner of the object being edited, and v_MenuObject is
 * the row whose menu is open. SetClientAndProject and DisplayTree must run before the tree can
 * react. While a panel is open, the tree and its commands are disabled until the panel is saved or
 * left.
 */
#include "screens/config/Config.h"

#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "screens/config/EditName.h"
#include "screens/config/EditRoom.h"
#include "screens/config/TreeMenus.h"
#include "widgets/ScreenServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int TreeMinimumWidth = 250;

// Whether Part is Whole or lies in it (a building holds its storeys and rooms).
bool Holds(const TTreeObject& Part, const TTreeObject& Whole)
{
    // Empty Part never holds. {B} holds {B,F,R}; {B,F1} does not hold {B,F2,R}.
    return !Part.IsEmpty() && Part.Building == Whole.Building &&
           (!Part.Floor || Part.Floor == Whole.Floor) && (!Part.Room || Part.Room == Whole.Room);
}

// Whether Object's building, storey and room are objects of Project now.
bool IsInProject(Cls_SimProject& Project, const TTreeObject& Object)
{
    // Compares addresses only and never dereferences Object's pointers, so it also works for
    // objects already deleted.
    for (const auto& building : Project.GetAvailableBuildings(false)) {
        if (building.get() != Object.Building)
            continue;
        if (!Object.Floor)
            return true;
        for (const auto& floor : building->GetAvailableFloors(false)) {
            if (floor.get() != Object.Floor)
                continue;
            if (!Object.Room)
                return true;
            for (const auto& room : floor->GetAvailableRooms(false))
                if (room.get() == Object.Room)
                    return true;
        }
    }
    return false;
}

} // namespace

TFrm_Config::TFrm_Config(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Services(Services)
{
    setObjectName(QStringLiteral("FConfig"));
    Lbl_Title = new QLabel(this);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_ConfigTitle"));
    ShowAsTitle(Lbl_Title, 1.3);
    Btn_NewBuilding = new QPushButton(QStringLiteral("New Building"), this);
    Btn_NewBuilding->setObjectName(QStringLiteral("Btn_NewBuilding"));
    RB_Alphabetical = new QRadioButton(QStringLiteral("Sorted on name"), this);
    RB_Alphabetical->setObjectName(QStringLiteral("RB_Alphabetical"));
    RB_Alphabetical->setChecked(true);
    RB_Historical = new QRadioButton(QStringLiteral("Sorted on creation order"), this);
    RB_Historical->setObjectName(QStringLiteral("RB_Historical"));
    v_Tree = new TProjectTree;
    Scroll_Tree = new QScrollArea(this);
    Scroll_Tree->setObjectName(QStringLiteral("Scroll_Tree"));
    Scroll_Tree->setWidgetResizable(true);
    Scroll_Tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Scroll_Tree->setWidget(v_Tree);
    Scroll_Tree->setMinimumWidth(TreeMinimumWidth);

    v_FrmEditBuilding = new TFrm_EditBuilding(Services, this);
    v_FrmEditFloor = new TFrm_EditFloor(Services, this);
    v_FrmEditRoom = new TFrm_EditRoom(Services, this);
    Rect_Panels = new QStackedWidget(this);
    Rect_Panels->setObjectName(QStringLiteral("Rect_Panels"));
    // Page 0 is an empty widget, and index 0 means no panel is open; ShowPanel, ClosePanel,
    // EnableContinue and the screen's other handlers test for it.
    Rect_Panels->addWidget(new QWidget(Rect_Panels));
    Rect_Panels->addWidget(v_FrmEditBuilding);
    Rect_Panels->addWidget(v_FrmEditFloor);
    // On a low screen the room panel scrolls rather than squeezing its fields.
    auto* roomPage = new QScrollArea(Rect_Panels);
    roomPage->setObjectName(QStringLiteral("Scroll_RoomEdit"));
    roomPage->setFrameShape(QFrame::NoFrame);
    roomPage->setWidgetResizable(true);
    roomPage->setWidget(v_FrmEditRoom);
    // Neither the viewport nor the panel paints its own background, so the room page looks like
    // the other pages.
    roomPage->viewport()->setAutoFillBackground(false);
    v_FrmEditRoom->setAutoFillBackground(false);
    Rect_Panels->addWidget(roomPage);
    Btn_Continue = new QPushButton(QStringLiteral("Continue"), this);
    Btn_Continue->setObjectName(QStringLiteral("Btn_Continue"));
    // Enabled only by EnableContinue, once a room row is selected and no panel is open.
    Btn_Continue->setEnabled(false);

    // Indexed by row kind, so ShowMenu can open the menu that matches the clicked row.
    v_Menus[TTreeRow::BuildingRow] = new TFrm_BuildingMenu(this);
    v_Menus[TTreeRow::FloorRow] = new TFrm_FloorMenu(this);
    v_Menus[TTreeRow::RoomRow] = new TFrm_RoomMenu(this);
    for (TCardMenu* menu : v_Menus)
        connect(menu, &TCardMenu::CommandChosen, this, &TFrm_Config::MenuCommand);

    auto* commands = new QHBoxLayout;
    commands->addWidget(Btn_NewBuilding);
    commands->addStretch();
    commands->addWidget(RB_Alphabetical);
    commands->addWidget(RB_Historical);
    // Continue goes on with the tree's room; the panels take the whole height beside it.
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(Scroll_Tree, 1);
    treeColumn->addWidget(Btn_Continue, 0, Qt::AlignRight);
    auto* body = new QHBoxLayout;
    body->addLayout(treeColumn, 2);
    body->addWidget(Rect_Panels, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbl_Title);
    layout->addLayout(commands);
    layout->addLayout(body, 1);

    connect(Btn_NewBuilding, &QPushButton::clicked, this, [this] { OpenBuildingPanel(nullptr); });
    // The two radio buttons share a parent and are exclusive, so every switch toggles
    // RB_Alphabetical and this single connection covers both.
    connect(RB_Alphabetical, &QRadioButton::toggled, this, [this] { RebuildTree(); });
    connect(Btn_Continue, &QPushButton::clicked, this, [this] { ChooseRoom(v_Current.Room); });
    connect(v_Tree, &TProjectTree::Clicked, this, &TFrm_Config::RowClicked);
    connect(v_Tree, &TProjectTree::DoubleClicked, this, &TFrm_Config::RowDoubleClicked);
    connect(v_Tree, &TProjectTree::ExpandWanted, this, &TFrm_Config::RowExpanded);
    connect(v_Tree, &TProjectTree::AddWanted, this, &TFrm_Config::AddChild);
    connect(v_Tree, &TProjectTree::MenuWanted, this, &TFrm_Config::ShowMenu);
    connect(v_FrmEditBuilding, &TFrm_EditBuilding::Saved, this,
            [this](Cls_Building* Building) { PanelSaved({Building}); });
    connect(v_FrmEditFloor, &TFrm_EditFloor::Saved, this, [this](Cls_Floor* Floor) {
        // The owning building comes from v_PanelParent, which OpenFloorPanel set.
        PanelSaved({v_PanelParent.Building, Floor});
    });
    // A null room means the panel was left without saving.
    connect(v_FrmEditRoom, &TFrm_EditRoom::Closed, this, [this](Cls_Room* Room) {
        if (Room)
            PanelSaved({v_PanelParent.Building, v_PanelParent.Floor, Room});
        else
            PanelLeft();
    });
    // Only the building and floor panels signal Back; the room panel reports leaving through
    // Closed with null.
    for (TNamePanel* panel : std::initializer_list<TNamePanel*>{v_FrmEditBuilding, v_FrmEditFloor})
        connect(panel, &TNamePanel::Back, this, &TFrm_Config::PanelLeft);
}

void TFrm_Config::SetClientAndProject(Cls_Client* TheClient, Cls_Project* TheProject)
{
    v_Client = TheClient;
    v_Project = TheProject;
    const QString client = TheClient ? TheClient->GetName() : QString();
    const QString project = TheProject ? TheProject->GetName() : QString();
    // A missing client or project leaves its part of the "client > project" title empty.
    Lbl_Title->setText(TBaseMsg::GetUnicodeString(38, {client + QStringLiteral(" > ") + project}));
    EnableContinue();
}

// Binds the screen to a project, drops stale state and shows the tree. A project without buildings
// gets a default building, storey and room, and its room panel opens at once.
void TFrm_Config::DisplayTree(Cls_SimProject& TheSimProject)
{
    v_SimProject = &TheSimProject;
    // Objects of a project shown before are gone.
    for (TTreeObject* object : {&v_Current, &v_Selected, &v_Chosen})
        if (!object->IsEmpty() && !IsInProject(TheSimProject, *object))
            *object = {};
    if (Rect_Panels->currentIndex() != 0)
        PanelLeft();
    TheSimProject.UpdateCounts(v_Project);
    if (TheSimProject.HasBuildings()) {
        RebuildTree();
        EnableContinue();
        return;
    }
    Cls_Building* building =
        Cls_Building::SaveBuilding(TheSimProject, nullptr, Cls_Building::GetDefName(1));
    Cls_Floor* floor = Cls_Floor::SaveFloor(*building, nullptr, Cls_Floor::GetDefName(1));
    Cls_Room* room =
        floor->SaveRoom(nullptr, -1, 0, TPreferenceStore::GetRoomDefs(), Cls_Room::GetDefName(1));
    TheSimProject.UpdateCounts(v_Project);
    // The new room is made current before the rebuild so the tree selects it. OpenRoomPanel comes
    // after the rebuild because it looks for the storey's building among the tree rows.
    MakeCurrent({building, floor, room});
    RebuildTree();
    OpenRoomPanel(*floor, room);
}

void TFrm_Config::ProjectClosed()
{
    if (Rect_Panels->currentIndex() != 0)
        PanelLeft();
    for (TCardMenu* menu : v_Menus)
        menu->hide();
    v_SimProject = nullptr;
    v_Current = v_Selected = v_Chosen = v_PanelParent = v_MenuObject = {};
    v_Tree->Clear();
    EnableContinue();
}

// Only the current room has known parents; any other room gets two empty names, which RoomPlace
// leaves out. Both parents are set whenever v_Current.Room is, because MakeCurrent fills them
// first.
std::pair<QString, QString> TFrm_Config::GetRoomParents(const Cls_Room* Room) const
{
    if (!Room || Room != v_Current.Room)
        return {};
    return {v_Current.Floor->GetName(), v_Current.Building->GetName()};
}

std::pair<Cls_Floor*, Cls_Building*> TFrm_Config::GetHierarchy(const Cls_Room* Room) const
{
    if (!Room || Room != v_Current.Room)
        return {};
    return {v_Current.Floor, v_Current.Building};
}

void TFrm_Config::UnitChanged()
{
    for (TCardMenu* menu : v_Menus)
        menu->hide();
    if (Rect_Panels->currentIndex() != 0)
        PanelLeft();
    // Undoes the disabling left by a delete question still in progress, then rebuilds the tree.
    setEnabled(true);
    if (v_SimProject)
        RebuildTree();
}

void TFrm_Config::DefineShortHelp()
{
    SetHelp(Btn_NewBuilding, 301);
    SetHelp(RB_Historical, 402);
    SetHelp(RB_Alphabetical, 404);
    SetHelp(Btn_Continue, 172);
    v_Tree->DefineShortHelp();
    v_FrmEditBuilding->DefineShortHelp();
    v_FrmEditFloor->DefineShortHelp();
    v_FrmEditRoom->DefineShortHelp();
    v_FrmEditRoom->UpdateTitles();
    for (TCardMenu* menu : v_Menus)
        menu->DefineShortHelp();
}

void TFrm_Config::RebuildTree()
{
    // Display also returns the next free numbers per kind, which TakeNumber uses for default
    // names.
    if (v_SimProject)
        v_Unique = v_Tree->Display(*v_SimProject, RB_Alphabetical->isChecked(), v_Selected);
}

// Object.Building must not be null. v_Selected keeps the object exactly as picked, while v_Current
// fills in the missing levels: picking {B} gives B's storey from GetFloor and that storey's room
// from GetRoom.
void TFrm_Config::MakeCurrent(const TTreeObject& Object)
{
    v_Selected = Object;
    v_Current.Building = Object.Building;
    v_Current.Floor = Object.Floor ? Object.Floor : Object.Building->GetFloor();
    v_Current.Room = Object.Room       ? Object.Room
                     : v_Current.Floor ? v_Current.Floor->GetRoom()
                                       : nullptr;
}

// Picking a building or storey row clears the chosen room by emitting RoomChosen with null.
void TFrm_Config::Select(const TTreeObject& Object)
{
    MakeCurrent(Object);
    if (!Object.Room)
        ChooseRoom(nullptr);
    RebuildTree();
    EnableContinue();
}

void TFrm_Config::RowClicked(int Index)
{
    if (Index >= 0)
        Select(v_Tree->ObjectAt(Index));
}

void TFrm_Config::RowDoubleClicked(int Index)
{
    if (Index < 0)
        return;
    const TTreeObject object = v_Tree->ObjectAt(Index);
    Select(object);
    // A double-click continues only while Continue is enabled, so never while a panel is open.
    if (object.Room && Btn_Continue->isEnabled())
        ChooseRoom(object.Room);
}

void TFrm_Config::RowExpanded(int Index, bool Expanded)
{
    if (Index < 0)
        return;
    const TTreeObject object = v_Tree->ObjectAt(Index);
    // Rooms are collapsed across the whole project first, so at most one room is left open.
    if (object.Room) {
        // One room shows its information at a time.
        std::vector<Cls_Room*> rooms;
        v_SimProject->CollectRooms(rooms);
        for (Cls_Room* room : rooms)
            room->SetIsExpanded(false);
        object.Room->SetIsExpanded(Expanded);
    } else if (object.Floor) {
        object.Floor->SetIsExpanded(Expanded);
    } else {
        object.Building->SetIsExpanded(Expanded);
    }
    RebuildTree();
}

// Any row with a storey, including a room row, adds a room to that storey; a building row adds a
// storey.
void TFrm_Config::AddChild(int Index)
{
    if (Index < 0)
        return;
    const TTreeObject object = v_Tree->ObjectAt(Index);
    if (object.Floor)
        OpenRoomPanel(*object.Floor, nullptr);
    else
        OpenFloorPanel(*object.Building, nullptr);
}

void TFrm_Config::ShowMenu(int Index)
{
    if (Index < 0)
        return;
    v_MenuObject = v_Tree->ObjectAt(Index);
    v_Menus[v_Tree->RowAt(Index)->Kind()]->ShowBeside(v_Tree->RowAt(Index));
}

void TFrm_Config::MenuCommand(int Command)
{
    const TTreeObject object = v_MenuObject;
    if (object.IsEmpty())
        return;
    switch (Command) {
    case TCardMenu::Edit:
        if (object.Room)
            OpenRoomPanel(*object.Floor, object.Room);
        else if (object.Floor)
            OpenFloorPanel(*object.Building, object.Floor);
        else
            OpenBuildingPanel(object.Building);
        break;
    case TCardMenu::Copy:
        Copy(object);
        break;
    case TCardMenu::Delete:
        AskDelete(object);
        break;
    default:
        break;
    }
}

void TFrm_Config::Copy(const TTreeObject& Object)
{
    if (Object.Room)
        MakeCurrent({Object.Building, Object.Floor, Object.Floor->CopyRoom(*Object.Room)});
    else if (Object.Floor)
        MakeCurrent({Object.Building, Object.Building->CopyFloor(*Object.Floor)});
    else
        MakeCurrent({v_SimProject->CopyBuilding(*Object.Building)});
    v_SimProject->UpdateCounts(v_Project);
    RebuildTree();
    EnableContinue();
}

void TFrm_Config::AskDelete(const TTreeObject& Object)
{
    // Message and name follow the deepest level the object has.
    const int msgNr = Object.Room ? 504 : Object.Floor ? 502 : 500;
    const QString name = Object.Room    ? Object.Room->GetName()
                         : Object.Floor ? Object.Floor->GetName()
                                        : Object.Building->GetName();
    // The screen stays disabled until the answer arrives. The callback holds its own copy of
    // Object, since the tree may change in between.
    setEnabled(false);
    v_Services.AskQuestion(msgNr, {name}, [this, Object](bool Yes) {
        setEnabled(true);
        if (Yes)
            Delete(Object);
    });
}

// Clears the chosen room before deleting, while its pointers are still valid. Current and selected
// state inside the deleted object is cleared too: deleting storey F1 of B clears {B,F1,R} but
// keeps {B,F2,R2}.
void TFrm_Config::Delete(const TTreeObject& Object)
{
    if (Holds(Object, v_Chosen))
        ChooseRoom(nullptr);
    for (TTreeObject* held : {&v_Current, &v_Selected})
        if (Holds(Object, *held))
            *held = {};
    if (Object.Room)
        Object.Floor->DeleteRoom(*Object.Room);
    else if (Object.Floor)
        Object.Building->DeleteFloor(*Object.Floor);
    else
        v_SimProject->DeleteBuilding(*Object.Building);
    v_SimProject->UpdateCounts(v_Project);
    RebuildTree();
    EnableContinue();
}

void TFrm_Config::OpenBuildingPanel(Cls_Building* Building)
{
    TakeNumber(v_Unique.Building);
    v_FrmEditBuilding->DisplayBuildingData(*v_SimProject, Building,
                                           Cls_Building::GetDefName(v_Unique.Building));
    ShowPanel(v_FrmEditBuilding);
}

void TFrm_Config::OpenFloorPanel(Cls_Building& Building, Cls_Floor* Floor)
{
    v_PanelParent = {&Building};
    TakeNumber(v_Unique.Floor);
    v_FrmEditFloor->DisplayFloorData(Building, Floor, Cls_Floor::GetDefName(v_Unique.Floor));
    ShowPanel(v_FrmEditFloor);
}

// Finds the storey's building among the tree rows and falls back to the current building. The
// panel is shown before DisplayRoomData fills it.
void TFrm_Config::OpenRoomPanel(Cls_Floor& Floor, Cls_Room* Room)
{
    v_PanelParent = {nullptr, &Floor};
    for (int i = 0; i < v_Tree->RowCount(); ++i)
        if (v_Tree->ObjectAt(i).Floor == &Floor)
            v_PanelParent.Building = v_Tree->ObjectAt(i).Building;
    if (!v_PanelParent.Building)
        v_PanelParent.Building = v_Current.Building;
    TakeNumber(v_Unique.Room);
    ShowPanel(v_FrmEditRoom);
    v_FrmEditRoom->DisplayRoomData(Floor, Room, Cls_Room::GetDefName(v_Unique.Room));
}

// Reserves the next number of a kind for a default name and remembers which counter was used. If
// Room was 4, the panel offers 5; PanelLeft then gives it back, returning it to 4.
void TFrm_Config::TakeNumber(int& Number)
{
    ++Number;
    v_TakenNumber = &Number;
}

void TFrm_Config::ShowPanel(QWidget* Panel)
{
    for (QWidget* waiting : std::initializer_list<QWidget*>{
             Btn_NewBuilding, RB_Alphabetical, RB_Historical, Scroll_Tree, Btn_Continue})
        waiting->setEnabled(false);
    // The room panel sits inside its scroll page, so the page that holds the panel is shown.
    for (int i = 0; i < Rect_Panels->count(); ++i)
        if (Rect_Panels->widget(i) == Panel || Rect_Panels->widget(i)->isAncestorOf(Panel))
            Rect_Panels->setCurrentIndex(i);
}

// Clears v_TakenNumber so that a saved object keeps its number. Continue is left to EnableContinue
// instead of being enabled here.
void TFrm_Config::ClosePanel()
{
    v_TakenNumber = nullptr;
    Rect_Panels->setCurrentIndex(0);
    for (QWidget* waiting : std::initializer_list<QWidget*>{Btn_NewBuilding, RB_Alphabetical,
                                                            RB_Historical, Scroll_Tree})
        waiting->setEnabled(true);
    EnableContinue();
}

void TFrm_Config::PanelLeft()
{
    if (v_TakenNumber)
        --*v_TakenNumber;
    ClosePanel();
}

void TFrm_Config::PanelSaved(const TTreeObject& Saved)
{
    // The panel closes first, so EnableContinue sees page 0.
    ClosePanel();
    MakeCurrent(Saved);
    v_SimProject->UpdateCounts(v_Project);
    RebuildTree();
    EnableContinue();
    if (Saved.Room) {
        Q_EMIT RoomChanged();
        ChooseRoom(Saved.Room);
    }
}

void TFrm_Config::ChooseRoom(Cls_Room* Room)
{
    // Records v_Current with the room, assuming it already points at that room; a null room clears
    // v_Chosen.
    v_Chosen = Room ? v_Current : TTreeObject{};
    Q_EMIT RoomChosen(Room);
}

void TFrm_Config::EnableContinue()
{
    Btn_Continue->setEnabled(v_Selected.Room != nullptr && Rect_Panels->currentIndex() == 0);
}
