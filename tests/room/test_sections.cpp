/*
 * Checks how sections, the rows and columns that devices sit on, are dragged, bounded, found under
 * a pointer and mirrored on the opposite wall, and how jet ranges are split between devices. Most
 * tests build a front wall of grilles with FrontWall. They move its columns with PlaceColumns,
 * which changes positions only in memory, and then ask the wall to check or bound them against a
 * TDeviceInfo from Rectangle.
 */
#include "RoomTestSupport.h"

namespace {

constexpr int WallGrille = 1; // Fjell DD
constexpr int SlotDiffuser = 27;

class RoomSections : public TRoomTest
{
protected:
    // A 6 m wide, 3 m high front wall with one row and Cols columns of wall grilles.
    Cls_Wall& FrontWall(int Cols)
    {
        Cls_Room& room = NewRoom(6, 5, 3);
        Equip(room, GrillKindSupply, WallGrille, TMounting::FrontWall, Cols, 1, 400, 150);
        return *room.GetMainWall();
    }

    // Positions must not hold more entries than the wall has columns. Nothing is stored, because
    // Update is not called.
    static void PlaceColumns(Cls_Wall& Wall, const std::vector<double>& Positions)
    {
        TSectionList& cols = Wall.GetAllWallData(GrillKindSupply).Cols;
        for (std::size_t i = 0; i < Positions.size(); ++i)
            cols[i]->SetDistanceFromRefWall(Positions[i]);
    }

    static TDeviceInfo Rectangle(double Length, double Width)
    {
        TDeviceInfo info;
        info.Length = Length;
        info.Width = Width;
        return info;
    }
};

TEST_F(RoomSections, DraggingSnapsToTheGridWithinTheLimits)
{
    struct TCase
    {
        double Min, Max, Step, Target;
        bool Moved;
        double Stored;
    };
    // From 1.0, a target of 1.04 snaps down to 1.0, so nothing moves and false is returned. 2.378
    // snaps down to 2.35. 6.0 is clamped to the maximum and, with a maximum of 4.98, then snapped
    // down to 4.95. 0.1 is raised to the minimum. A zero step leaves the target as given, and so
    // does a step of 0.001, although 2.3781 would snap to 2.378 on it.
    const TCase cases[] = {
        {0.2, 5.0, 0.05, 1.04, false, 1.0},  // less than a step away
        {0.2, 5.0, 0.05, 2.378, true, 2.35}, // down to whole steps
        {0.2, 5.0, 0.05, 6.0, true, 5.0},        {0.2, 4.98, 0.05, 6.0, true, 4.95},
        {0.2, 5.0, 0.05, 0.1, true, 0.2},        {0.2, 5.0, 0.0, 2.378, true, 2.378}, // no grid
        {0.2, 5.0, 0.001, 2.3781, true, 2.3781}, // finer than the centimetre grid
    };
    Cls_Wall& wall = FrontWall(1);
    Cls_Section& col = *wall.GetAllWallData(GrillKindSupply).Cols.front();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Target);
        // Each case starts from a stored 1.0, so its result does not depend on the case before.
        col.SetDistanceFromRefWall(1.0);
        col.Update();
        EXPECT_EQ(col.SetCoordinates(false, c.Min, c.Max, c.Step, c.Target, 9.9), c.Moved);
        EXPECT_NEAR(col.GetDistanceFromRefWall(), c.Stored, 1e-9);
        // Reading the section back by ID shows that the move was saved. A column takes the x
        // target and ignores the y value of 9.9.
        EXPECT_NEAR(Cls_Section(col.GetID()).GetDistanceFromRefWall(), c.Stored, 1e-9);
    }
    // Rows and duct heights follow y.
    Cls_Section& row = *wall.GetAllWallData(GrillKindSupply).Rows.front();
    EXPECT_TRUE(row.SetCoordinates(false, 0, 3, 0.05, 9.9, 1.52));
    EXPECT_NEAR(row.GetDistanceFromRefWall(), 1.5, 1e-9);
    // With the first argument true, the y target goes to the duct height: 2.66 snaps down to 2.6
    // on a 0.1 grid, and the row position stays at 1.5.
    EXPECT_TRUE(row.SetCoordinates(true, 0, 3, 0.1, 9.9, 2.66));
    EXPECT_NEAR(row.GetDuctHeight(), 2.6, 1e-9);
    EXPECT_NEAR(row.GetDistanceFromRefWall(), 1.5, 1e-9);
}

TEST_F(RoomSections, DevicesMustStayOnTheWallAndApart)
{
    struct TCase
    {
        std::vector<double> Cols;
        int MsgNr;
    };
    // A 1 m grille centred at 0.5 on the 6 m wall puts its edge on the wall end, and centres 1.0 m
    // apart make neighbours touch. Here 656 comes with each position past a wall edge and 657 with
    // overlapping neighbours.
    const TCase cases[] = {
        {{0.5, 2.0}, 0},     {{0.4995, 2.0}, 0}, // 0.5 mm over the edge is tolerated
        {{0.498, 2.0}, 656}, {{0.5, 1.5}, 0},    // touching
        {{0.5, 1.498}, 657}, {{0.5, 5.5}, 0},
        {{0.5, 5.502}, 656}, {{2.0, 0.5}, 0}, // mirrored order
    };
    Cls_Wall& wall = FrontWall(2);
    const TDeviceInfo info = Rectangle(1.0, 0.2);
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Cols));
        PlaceColumns(wall, c.Cols);
        EXPECT_EQ(wall.CheckDevicePositions(GrillKindSupply, info), c.MsgNr);
    }
    PlaceColumns(wall, {0.5, 2.0});
    Cls_Section& row = *wall.GetAllWallData(GrillKindSupply).Rows.front();
    // The 0.2 m high grille centred at 2.95 reaches 3.05 on a 3 m wall.
    row.SetDistanceFromRefWall(2.95);
    EXPECT_EQ(wall.CheckDevicePositions(GrillKindSupply, info), 656);
    // Rotated, the grille is 0.2 m wide along the wall and 1 m high.
    row.SetDistanceFromRefWall(1.5);
    // Unrotated, 1 m grilles at 0.1 and 0.3 run past the left edge. Rotated, they are 0.2 m wide,
    // so they just fit and touch.
    PlaceColumns(wall, {0.1, 0.3});
    EXPECT_EQ(wall.CheckDevicePositions(GrillKindSupply, info), 656);
    wall.RotateSwap(GrillKindSupply, true, false);
    EXPECT_EQ(wall.CheckDevicePositions(GrillKindSupply, info), 0);
    row.SetDistanceFromRefWall(2.6);
    EXPECT_EQ(wall.CheckDevicePositions(GrillKindSupply, info), 656);
    // A round device is as wide as its diameter both ways.
    TDeviceInfo round;
    round.Diam = 0.4;
    PlaceColumns(wall, {0.2, 0.55});
    // Centres 0.35 m apart are closer than the 0.4 m diameter. The exhaust kind has no devices on
    // this wall, so nothing clashes.
    EXPECT_EQ(wall.CheckDevicePositions(GrillKindSupply, round), 657);
    EXPECT_EQ(wall.CheckDevicePositions(GrillKindExhaust, round), 0);
}

TEST_F(RoomSections, AMovedSectionStaysBetweenItsNeighbours)
{
    Cls_Wall& wall = FrontWall(2);
    PlaceColumns(wall, {1.0, 3.0});
    const TSectionList& cols = wall.GetCols(GrillKindSupply);
    const TDeviceInfo info = Rectangle(1.0, 0.2);
    // The first column may move from half a length off the wall end (0.5) to a full length before
    // its neighbour at 3.0 (2.0). The second may move from 2.0 to 6 - 0.5 = 5.5, and the row from
    // 0.1 to 2.9 for its 0.2 m width.
    TMoveRange range = wall.GetMoveRange(*cols[0], info, 6);
    EXPECT_DOUBLE_EQ(range.Lowest, 0.5);
    EXPECT_DOUBLE_EQ(range.Highest, 2.0);
    EXPECT_FALSE(range.IsSlotLength);
    range = wall.GetMoveRange(*cols[1], info, 6);
    EXPECT_DOUBLE_EQ(range.Lowest, 2.0);
    EXPECT_DOUBLE_EQ(range.Highest, 5.5);
    range = wall.GetMoveRange(*wall.GetRows(GrillKindSupply).front(), info, 3);
    EXPECT_DOUBLE_EQ(range.Lowest, 0.1);
    EXPECT_DOUBLE_EQ(range.Highest, 2.9);

    Cls_Room& meeting = NewRoom(8, 5, 3);
    Equip(meeting, GrillKindSupply, SlotDiffuser, TMounting::Ceiling, 2, 1, 1200, 65, 0, 2);
    const Cls_Wall& ceiling = *meeting.GetMainWall();
    const TDeviceInfo slots = meeting.GetDeviceInfo(GrillKindSupply);
    // Only the columns of the slot diffusers report a slot-length range, not their row.
    EXPECT_TRUE(ceiling.GetMoveRange(*ceiling.GetCols(GrillKindSupply)[0], slots, 8).IsSlotLength);
    EXPECT_FALSE(ceiling.GetMoveRange(*ceiling.GetRows(GrillKindSupply)[0], slots, 5).IsSlotLength);
}

TEST_F(RoomSections, ThePointerFindsMovableSectionsAndDucts)
{
    Cls_Wall& wall = FrontWall(2);
    PlaceColumns(wall, {1.0, 3.0});
    const TSectionList& cols = wall.GetCols(GrillKindSupply);
    Cls_Section* row = wall.GetRows(GrillKindSupply).front().get();
    // The row sits at 2.4 m here. The first argument is compared with rows and the second with
    // columns. Pointers 0.02 m and 0.04 m away find a section, while 0.05 m falls through to the
    // column.
    EXPECT_EQ(wall.FindSection(2.42, 9), row);
    EXPECT_EQ(wall.FindSection(0, 3.04), cols[1].get());
    EXPECT_EQ(wall.FindSection(2.45, 1.0), cols[0].get()); // 0.05 m is too far
    EXPECT_EQ(wall.FindSection(0, 2.0), nullptr);
    // An immovable row is not found even when the pointer is right on it.
    row->SetIsImmovable(true);
    EXPECT_EQ(wall.FindSection(2.4, 9), nullptr);
    EXPECT_EQ(wall.FindDuctSection(0, 1.0), nullptr);
    cols[1]->SetIsDuct(true);
    cols[1]->SetDuctHeight(2.5);
    // Once the column is a duct, its 2.5 m duct height is matched against the first argument, and
    // the second argument, 99, plays no part.
    EXPECT_EQ(wall.FindDuctSection(2.46, 99), cols[1].get());
    EXPECT_EQ(cols[1]->FindDevice(wall.GetDevices(GrillKindSupply))->GetColNr(), 2);
}

TEST_F(RoomSections, JetRangesEndMidwayToTheNextDevice)
{
    // The devices keep raw pointers into these sections, so sections is declared first and is
    // destroyed last.
    std::vector<std::unique_ptr<Cls_Section>> sections;
    std::vector<std::unique_ptr<Cls_Device>> devices;
    TDeviceRefList line;
    for (const double position : {1.0, 3.0, 7.0}) {
        sections.push_back(Cls_Section::CreateNew());
        sections.back()->SetDistanceFromRefWall(position);
        devices.push_back(Cls_Device::CreateNew());
        devices.back()->SetSections(sections.back().get(), sections.back().get());
        line.push_back(devices.back().get());
    }
    // Each range ends midway to the next device, and the last one ends at the given length.
    // Sections at 1, 3 and 7 give depth ends of 2, 5 and 10, and width ends of 2, 5 and 12.
    Cls_Device::CalcDepthIsCols(line, 10);
    Cls_Device::CalcWidthIsRows(line, 12);
    const double depthEnds[] = {2, 5, 10};
    const double widthEnds[] = {2, 5, 12};
    double start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_DOUBLE_EQ(line[i]->GetDepthRange().Start, start);
        EXPECT_DOUBLE_EQ(line[i]->GetDepthRange().End, depthEnds[i]);
        EXPECT_DOUBLE_EQ(line[i]->GetWidthRange().End, widthEnds[i]);
        start = depthEnds[i];
    }
}

TEST_F(RoomSections, ParallelDataAndMirroredSections)
{
    Cls_Room& room = NewRoom(8, 6, 3);
    room.SetComfortDistanceLeft(1);
    room.SetComfortDistanceRight(1);
    Equip(room, GrillKindSupply, 9, TMounting::Ceiling, 4, 1, 300, 300);
    // Four ceiling devices in one row give a count of 4 and a distance of 2 with true, and 1 and 0
    // with false.
    TParallelData data = room.GetMainWall()->GetParallelData(true);
    EXPECT_EQ(data.Count, 4);
    EXPECT_DOUBLE_EQ(data.Distance, 2);
    data = room.GetMainWall()->GetParallelData(false);
    EXPECT_EQ(data.Count, 1);
    EXPECT_DOUBLE_EQ(data.Distance, 0);

    Cls_Room& hall = NewRoom(6, 5, 3);
    Equip(hall, GrillKindSupply, WallGrille, TMounting::LeftRightWalls, 4, 1, 300, 100);
    Cls_Section& moved = *hall.GetMainWall()->GetAllWallData(GrillKindSupply).Cols[0];
    moved.SetDistanceFromRefWall(1.2);
    // Only the opposite wall's matching column follows the move to 1.2, and its second column
    // keeps 0.5.
    hall.GetOppositeWall()->UpdateOppSection(moved);
    EXPECT_DOUBLE_EQ(hall.GetOppositeWall()->GetCols(GrillKindSupply)[0]->GetDistanceFromRefWall(),
                     1.2);
    EXPECT_DOUBLE_EQ(hall.GetOppositeWall()->GetCols(GrillKindSupply)[1]->GetDistanceFromRefWall(),
                     0.5);
}

} // namespace
