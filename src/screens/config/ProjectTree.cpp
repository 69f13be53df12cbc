/*
 * Draws the project's buildings, storeys and rooms as a column of row widgets taken from one pool
 * per row kind. Display walks the project depth first and descends only into expanded objects. For
 * each object it takes the next free row of that kind and records it with its object and indent in
 * v_Shown. It then hides the pool rows left over and stacks the shown ones. Because rows are
 * reused, a row's signals are turned into its current position in v_Shown only when they fire, and
 * callers map that index back to an object with ObjectAt.
 */
#include "screens/config/ProjectTree.h"

#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/Units.h"
#include "model/SimProject.h"

#include <QResizeEvent>

namespace {

constexpr int NotApplicableMsgNr = 678;

} // namespace

TProjectTree::TProjectTree(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("Rect_Tree"));
}

// Each object's GetUniqueNr is handed the running number of its kind and its result replaces it,
// so the last result per kind is returned. Collapsed objects add no children, and so their
// children's numbers are not counted.
TDefaultNumbers TProjectTree::Display(Cls_SimProject& Project, bool Alphabetic,
                                      const TTreeObject& Selected)
{
    TDefaultNumbers numbers;
    // Resetting the used counts makes this showing take rows from the start of each pool, so the
    // rows of the last showing are given to whatever objects come first now.
    v_Used.fill(0);
    v_Shown.clear();
    for (const auto& building : Project.GetAvailableBuildings(Alphabetic)) {
        numbers.Building = building->GetUniqueNr(numbers.Building);
        const TTreeObject buildingObject{building.get()};
        AddRow(TTreeRow::BuildingRow, buildingObject, building->GetName(),
               Selected == buildingObject, building->IsExpanded());
        if (!building->IsExpanded())
            continue;
        for (const auto& floor : building->GetAvailableFloors(Alphabetic)) {
            numbers.Floor = floor->GetUniqueNr(numbers.Floor);
            const TTreeObject floorObject{building.get(), floor.get()};
            AddRow(TTreeRow::FloorRow, floorObject, floor->GetName(), Selected == floorObject,
                   floor->IsExpanded());
            if (!floor->IsExpanded())
                continue;
            for (const auto& room : floor->GetAvailableRooms(Alphabetic)) {
                numbers.Room = room->GetUniqueNr(numbers.Room);
                const TTreeObject roomObject{building.get(), floor.get(), room.get()};
                AddRow(TTreeRow::RoomRow, roomObject, room->GetName(), Selected == roomObject,
                       room->IsExpanded());
                // Only an expanded room gets its values, and they are written to the row that
                // AddRow has just appended.
                if (room->IsExpanded())
                    v_Shown.back().Row->SetInformation(RoomInformation(*room));
            }
        }
    }
    // HideUnused must run after the walk has fixed the used counts, and PlaceRows must come after
    // it so that only the rows in v_Shown are shown and stacked.
    HideUnused();
    PlaceRows();
    return numbers;
}

void TProjectTree::Clear()
{
    v_Used.fill(0);
    v_Shown.clear();
    HideUnused();
    PlaceRows();
}

void TProjectTree::HideUnused()
{
    // Rows past the used count of their pool are hidden but kept for a later showing that needs
    // more rows of that kind.
    for (std::size_t kind = 0; kind < v_Pools.size(); ++kind)
        for (std::size_t i = v_Used[kind]; i < v_Pools[kind].size(); ++i)
            v_Pools[kind][i]->hide();
}

void TProjectTree::AddRow(TTreeRow::TKind Kind, const TTreeObject& Object, const QString& Name,
                          bool Selected, bool Expanded)
{
    TTreeRow* row = TakeRow(Kind);
    row->Show(Name, Selected, Expanded);
    // The indent grows with depth: a building at 0, a storey at 20 and a room at 40 pixels.
    v_Shown.push_back({row, Object, Kind * TTreeRow::Indent});
}

TTreeRow* TProjectTree::TakeRow(TTreeRow::TKind Kind)
{
    std::vector<TTreeRow*>& pool = v_Pools[Kind];
    // A new row is made only when every row of this kind is already in use, so each pool grows to
    // the largest number of rows of its kind shown so far.
    if (v_Used[Kind] == pool.size())
        pool.push_back(MakeRow(Kind));
    return pool[v_Used[Kind]++];
}

TTreeRow* TProjectTree::MakeRow(TTreeRow::TKind Kind)
{
    TTreeRow* row = nullptr;
    switch (Kind) {
    case TTreeRow::BuildingRow:
        row = new TFrm_BuildingInst(this);
        break;
    case TTreeRow::FloorRow:
        row = new TFrm_FloorInst(this);
        break;
    case TTreeRow::RoomRow:
        row = new TFrm_RoomInst(this);
        break;
    }
    row->DefineShortHelp();
    // The lambdas look the row up when the signal fires rather than keeping an index, because the
    // same row stands for another object after the next Display. A row not in v_Shown gives -1.
    connect(row, &TTreeRow::NameClicked, this, [this, row] { Q_EMIT Clicked(IndexOf(row)); });
    connect(row, &TTreeRow::NameDoubleClicked, this,
            [this, row] { Q_EMIT DoubleClicked(IndexOf(row)); });
    connect(row, &TTreeRow::MenuWanted, this, [this, row] { Q_EMIT MenuWanted(IndexOf(row)); });
    connect(row, &TTreeRow::AddWanted, this, [this, row] { Q_EMIT AddWanted(IndexOf(row)); });
    connect(row, &TTreeRow::ExpandWanted, this,
            [this, row](bool Expanded) { Q_EMIT ExpandWanted(IndexOf(row), Expanded); });
    return row;
}

int TProjectTree::IndexOf(const TTreeRow* Row) const
{
    for (std::size_t i = 0; i < v_Shown.size(); ++i)
        if (v_Shown[i].Row == Row)
            return static_cast<int>(i);
    return -1;
}

void TProjectTree::PlaceRows()
{
    int top = 0;
    for (const TShownRow& shown : v_Shown) {
        // Rows are stacked with a gap of 4 below each one. Two rows of height 61 are placed at 0
        // and 65, and the minimum height becomes 130, gap included. A room row showing its
        // information can be higher, because its height depends on the width left after the
        // indent.
        const int width = qMax(0, this->width() - shown.Indent);
        const int height = shown.Row->HeightForWidth(width);
        shown.Row->setGeometry(shown.Indent, top, width, height);
        if (shown.Row->isHidden())
            shown.Row->show();
        top += height + TTreeRow::RowGap;
    }
    setMinimumHeight(top);
}

void TProjectTree::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // Row heights depend only on the width, so a change of height alone does not place the rows
    // again.
    if (Event->size().width() != Event->oldSize().width())
        PlaceRows();
}

void TProjectTree::DefineShortHelp()
{
    // Every pooled row is updated, including hidden ones, so rows reused later already carry the
    // current language.
    for (const std::vector<TTreeRow*>& pool : v_Pools)
        for (TTreeRow* row : pool)
            row->DefineShortHelp();
}

QString TProjectTree::RoomInformation(const Cls_Room& Room)
{
    const TBaseUnit& temperature = TTemperature::Unit();
    const TBaseUnit& airflow = TAirflow::Unit();
    const TBaseUnit& length = TLength::Unit();
    const auto item = [](const char* Caption_, const QString& Value) {
        return Caption(QString::fromLatin1(Caption_)) + QStringLiteral(": ") + Value;
    };
    const auto temperatures = [&](const char* Season, double RoomTemp, double JetTemp) {
        return Caption(QString::fromLatin1(Season)) + QStringLiteral(" - ") +
               item("Room temperature", temperature.DimValueAsUnitString(RoomTemp)) +
               QStringLiteral(", ") +
               item("Jet temperature", temperature.DimValueAsUnitString(JetTemp));
    };
    // A room with supply only shows a message instead of an exhaust airflow.
    const QString exhaust = Room.GetSupplyAndExhaust()
                                ? airflow.DimValueAsUnitString(Room.GetRoomExhaustAirflow())
                                : TBaseMsg::GetUnicodeString(NotApplicableMsgNr);
    const QString separator = QStringLiteral(", ");
    // The result has five lines joined by line breaks: summer temperatures, winter temperatures,
    // the two airflows, the three dimensions, and the four wall distances. The comfort zone height
    // comes last, on a line of its own.
    return QStringList{
        temperatures("Summer", Room.GetRoomSummerTemp(), Room.GetJetSummerTemp()),
        temperatures("Winter", Room.GetRoomWinterTemp(), Room.GetJetWinterTemp()),
        item("Supply airflow", airflow.DimValueAsUnitString(Room.GetRoomSupplyAirflow())) +
            separator + item("Exhaust airflow", exhaust),
        item("Width", length.DimValueAsUnitString(Room.GetWidth())) + separator +
            item("Depth", length.DimValueAsUnitString(Room.GetDepth())) + separator +
            item("Height", length.DimValueAsUnitString(Room.GetHeight())),
        item("Left wall", length.DimValueAsUnitString(Room.GetComfortDistanceLeft())) + separator +
            item("Right wall", length.DimValueAsUnitString(Room.GetComfortDistanceRight())) +
            separator +
            item("Front wall", length.DimValueAsUnitString(Room.GetComfortDistanceFront())) +
            separator +
            item("Back wall", length.DimValueAsUnitString(Room.GetComfortDistanceBack())),
        item("Zone height", length.DimValueAsUnitString(Room.GetComfortHeight()))}
        .join(QLatin1Char('\n'));
}
