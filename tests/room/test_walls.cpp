/*
 * Checks how a room lays supply and exhaust devices out on walls, rows, columns and ducts, and how
 * those layouts are stored, reloaded and rebuilt. Equip picks a product and mounting; the room
 * then makes a main wall and, for paired mountings, an opposite wall. Each wall holds row and
 * column sections that fix device positions within the comfort zone. Exhaust either shares the
 * supply wall or gets walls of its own. CheckWalls compares a wall with the settings and clears it
 * when they no longer fit, which removes the stored devices and simulation settings with it.
 */
#include "RoomTestSupport.h"

#include "catalogue/Product.h"
#include "model/Floor.h"

namespace {

constexpr int SquareDiffuser = 9; // Kvadrat 4, ceiling
constexpr int WallGrille = 1;     // Fjell DD, wall
constexpr int DuctGrille = 18;    // Kanal DG, duct
constexpr int EggCrate = 8;       // Tak EC 595, exhaust, ceiling
constexpr int ReturnGrille = 5;   // Fjell RG, exhaust, wall

class RoomWalls : public TRoomTest
{
};

TEST_F(RoomWalls, CeilingColumnsSpreadOverTheComfortZone)
{
    Cls_Room& room = NewRoom(8, 6, 3);
    // With 1 m kept free at each side of the 8 m width, four columns are spread from 1 to 7, 2 m
    // apart.
    room.SetComfortDistanceLeft(1);
    room.SetComfortDistanceRight(1);
    room.Update();
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 4, 1, 300, 300);
    const Cls_Wall* wall = room.GetMainWall();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetView(), TRoomView::Ceiling);
    EXPECT_TRUE(wall->GetWallHasDiffusers());
    EXPECT_THAT(ColPositions(*wall, GrillKindSupply),
                PositionsAre(std::vector{1.0, 3.0, 5.0, 7.0}));
    // A single row lies in the middle of the depth.
    EXPECT_THAT(RowPositions(*wall, GrillKindSupply), PositionsAre(std::vector{3.0}));
    EXPECT_EQ(wall->GetDevices(GrillKindSupply).size(), 4u);
    EXPECT_EQ(room.GetOppositeWall(), nullptr);
    // 0 means no device position is reported as a problem.
    EXPECT_EQ(room.CheckDevicePositions(), 0);

    // Two rows go to the front and back edge of the comfort zone.
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 4, 2, 300, 300);
    EXPECT_THAT(RowPositions(*room.GetMainWall(), GrillKindSupply),
                PositionsAre(std::vector{0.5, 5.5}));
    // Two columns take the ends of the same 1-7 span.
    EXPECT_THAT(ColPositions(*room.GetMainWall(), GrillKindSupply),
                PositionsAre(std::vector{1.0, 7.0}));
}

TEST_F(RoomWalls, SideWallRowsSitAboveTheComfortZone)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Equip(room, GrillKindSupply, WallGrille, TMounting::FrontWall, 2, 1, 400, 150);
    EXPECT_EQ(room.GetMainWall()->GetView(), TRoomView::FrontWall);
    EXPECT_THAT(RowPositions(*room.GetMainWall(), GrillKindSupply), PositionsAre(std::vector{2.4}));
    Equip(room, GrillKindSupply, WallGrille, TMounting::FrontWall, 4, 2, 400, 150);
    // A second row is placed 1 m above the first, as the expected positions show.
    EXPECT_THAT(RowPositions(*room.GetMainWall(), GrillKindSupply),
                PositionsAre(std::vector{2.4, 3.4}));
}

TEST_F(RoomWalls, OppositeWallsShareTheQuantityAndMirrorTheirColumns)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    const Cls_SelSetting& setting =
        Equip(room, GrillKindSupply, WallGrille, TMounting::LeftRightWalls, 6, 1, 300, 100);
    EXPECT_EQ(setting.GetMounting(), TMounting::LeftRightWalls);
    const Cls_Wall* main = room.GetMainWall();
    const Cls_Wall* opposite = room.GetOppositeWall();
    ASSERT_TRUE(main && opposite);
    EXPECT_EQ(main->GetView(), TRoomView::LeftWall);
    EXPECT_EQ(opposite->GetView(), TRoomView::RightWall);
    EXPECT_EQ(main->GetDevices(GrillKindSupply).size(), 3u);
    EXPECT_EQ(opposite->GetDevices(GrillKindSupply).size(), 3u);
    // The left wall runs from the front, the right wall from the back: the mirrored
    // positions put the devices face to face.
    EXPECT_THAT(ColPositions(*main, GrillKindSupply), PositionsAre(std::vector{0.5, 2.5, 4.5}));
    EXPECT_THAT(ColPositions(*opposite, GrillKindSupply), PositionsAre(std::vector{4.5, 2.5, 0.5}));
    EXPECT_EQ(room.FindWall(TRoomView::RightWall), opposite);
    EXPECT_EQ(room.CheckDevicePositions(), 0);

    Equip(room, GrillKindSupply, WallGrille, TMounting::FrontBackWalls, 4, 1, 300, 100);
    EXPECT_EQ(room.GetMainWall()->GetView(), TRoomView::FrontWall);
    EXPECT_EQ(room.GetOppositeWall()->GetView(), TRoomView::BackWall);
    // Four on front and back give two per wall. The back wall is mirrored within the 6 m width, so
    // its columns read 5.5 and 0.5.
    EXPECT_THAT(ColPositions(*room.GetOppositeWall(), GrillKindSupply),
                PositionsAre(std::vector{5.5, 0.5}));
}

TEST_F(RoomWalls, AnOddQuantityGoesToOneSide)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Cls_SelSetting& walls =
        Equip(room, GrillKindSupply, WallGrille, TMounting::LeftRightWalls, 5, 1, 300, 100);
    // Five cannot be split evenly, so the mounting becomes a single wall carrying all five, and no
    // opposite wall is made.
    EXPECT_EQ(walls.GetMounting(), TMounting::LeftWall);
    EXPECT_EQ(room.GetMainWall()->GetDevices(GrillKindSupply).size(), 5u);
    EXPECT_EQ(room.GetOppositeWall(), nullptr);

    Cls_Room& corridor = NewRoom(3, 12, 3);
    Cls_SelSetting& duct =
        Equip(corridor, GrillKindSupply, DuctGrille, TMounting::DuctLeftRight, 5, -1, 300, 100);
    // The duct mounting falls back to a single bottom duct in the same way.
    EXPECT_EQ(duct.GetMounting(), TMounting::DuctBottom);
    EXPECT_EQ(corridor.GetMainWall()->GetDevices(GrillKindSupply).size(), 5u);
}

TEST_F(RoomWalls, DuctLayoutsFollowTheDuctRowsOrColumns)
{
    struct TCase
    {
        // Duct is the duct count handed to Equip. In these cases a positive value makes the rows
        // the ducts and a negative one the columns, with its size giving the count.
        int Mounting, Quantity, Duct, Rows, Cols;
        std::size_t Devices;
        bool RowIsDuct, ColIsDuct;
    };
    const TCase cases[] = {
        {TMounting::DuctBottom, 6, 2, 2, 3, 6, true, false},
        {TMounting::DuctLeft, 6, -3, 2, 3, 6, false, true},
        {TMounting::DuctLeftRight, 8, -1, 4, 1, 8, false, true},
        // No duct count (a duct product's setting never stored one): one row of devices.
        {TMounting::DuctRight, 3, 0, 1, 3, 3, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mounting);
        Cls_Room& room = NewRoom(4, 12, 3);
        Cls_SelSetting& setting =
            Equip(room, GrillKindSupply, DuctGrille, c.Mounting, c.Quantity, c.Duct, 300, 100);
        const TRowsAndCols grid = room.FindRowsAndCols(setting);
        EXPECT_EQ(grid.Rows, c.Rows);
        EXPECT_EQ(grid.Cols, c.Cols);
        const Cls_Wall& wall = *room.GetMainWall();
        EXPECT_EQ(wall.GetView(), TRoomView::Ceiling);
        EXPECT_EQ(wall.GetDevices(GrillKindSupply).size(), c.Devices);
        EXPECT_EQ(wall.GetRows(GrillKindSupply).front()->GetIsDuct(), c.RowIsDuct);
        EXPECT_EQ(wall.GetCols(GrillKindSupply).front()->GetIsDuct(), c.ColIsDuct);
        // Ducts hang halfway between the comfort zone and the ceiling.
        EXPECT_DOUBLE_EQ(wall.GetCols(GrillKindSupply).front()->GetDuctHeight(), 2.4);
        // The wall just built must agree with the grid found from the same setting.
        EXPECT_TRUE(room.CheckWalls(GrillKindSupply, setting, grid.Cols, grid.Rows));
    }
}

TEST_F(RoomWalls, ExhaustGoesOnTheSupplyWallOrOnWallsOfItsOwn)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 2, 1, 300, 300);
    Equip(room, GrillKindExhaust, EggCrate, TMounting::Ceiling, 1, 1, 595, 595);
    // A ceiling exhaust joins the ceiling supply wall, so no separate exhaust wall is made.
    EXPECT_TRUE(room.GetMainWall()->HasExhaustDevices());
    EXPECT_TRUE(room.GetExhaustWalls().empty());

    Cls_SelSetting& exhaust =
        Equip(room, GrillKindExhaust, ReturnGrille, TMounting::FrontBackWalls, 2, 1, 300, 200);
    // Moving the exhaust to front and back walls takes it off the main wall and gives each wall
    // one grille.
    EXPECT_FALSE(room.GetMainWall()->HasExhaustDevices());
    ASSERT_EQ(room.GetExhaustWalls().size(), 2u);
    EXPECT_EQ(room.GetExhaustWalls()[0]->GetView(), TRoomView::FrontWall);
    EXPECT_EQ(room.GetExhaustWalls()[1]->GetView(), TRoomView::BackWall);
    EXPECT_FALSE(room.GetExhaustWalls()[0]->GetWallHasDiffusers());
    EXPECT_EQ(room.GetDevices(GrillKindExhaust, TRoomView::BackWall)->size(), 1u);
    EXPECT_EQ(room.GetDevices(GrillKindExhaust, TRoomView::Floor), nullptr);
    const TRowsAndCols grid = room.FindRowsAndCols(exhaust);
    EXPECT_TRUE(room.CheckWalls(GrillKindExhaust, exhaust, grid.Cols, grid.Rows));
    EXPECT_EQ(room.GetDeviceCount().Supply, 2);
    EXPECT_EQ(room.GetDeviceCount().Exhaust, 2);
    // Two supply and two exhaust devices are enough for the room to be ready for simulation.
    EXPECT_TRUE(room.ReadyForSimulation());
}

TEST_F(RoomWalls, AWallThatNoLongerFitsTheRoomIsCleared)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Cls_SelSetting& setting =
        Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 2, 1, 300, 300);
    Equip(room, GrillKindExhaust, ReturnGrille, TMounting::BackWall, 1, 1, 300, 200);
    // Two supply diffusers and one exhaust grille are stored.
    ASSERT_EQ(StoredCount(Cls_Device::TID), 3);
    EXPECT_TRUE(room.CheckWalls(GrillKindSupply, setting, 2, 1));
    // Asking for two rows where the wall holds one fails the check and clears the supply wall.
    EXPECT_FALSE(room.CheckWalls(GrillKindSupply, setting, 2, 2));
    EXPECT_EQ(room.GetMainWall(), nullptr);

    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 2, 1, 300, 300);
    // Sizes within 0.01 m are the same; beyond, the wall is rebuilt.
    room.SetComfortDistanceRight(0.505);
    room.Update();
    EXPECT_TRUE(room.CheckWalls(GrillKindSupply, setting, 2, 1));
    // 0.52 differs from the earlier comfort distance by more than 0.01, so the check fails and the
    // supply wall is removed.
    room.SetComfortDistanceRight(0.52);
    room.Update();
    EXPECT_FALSE(room.CheckWalls(GrillKindSupply, setting, 2, 1));
    // Only the exhaust grille remains, and the simulation settings go with the supply wall.
    EXPECT_EQ(StoredCount(Cls_Device::TID), 1);
    EXPECT_EQ(StoredCount(Cls_SimSetting::TID), 0);
    EXPECT_EQ(room.GetExhaustWalls().size(), 1u);
    EXPECT_FALSE(room.RoomIsEmpty());

    room.ClearRoom(GrillKindExhaust);
    EXPECT_TRUE(room.RoomIsEmpty());
    // With both kinds cleared, every stored wall and section is gone.
    EXPECT_EQ(StoredCount(Cls_Wall::TID), 0);
    EXPECT_EQ(StoredCount(Cls_Section::TID), 0);
}

TEST_F(RoomWalls, NewSizesClearThePlacedDevicesOfTheirKind)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 2, 1, 300, 300);
    TSelProductDims dims = room.GetProductDims(GrillKindSupply, *room.FindProduct(GrillKindSupply));
    EXPECT_EQ(dims.Quantity, 2);
    EXPECT_EQ(dims.Length, 300);
    // Setting the same dimensions back keeps the placed supply.
    room.SetProductDims(GrillKindSupply, 3, dims);
    EXPECT_TRUE(room.RoomHasSupply());
    dims.Quantity = 3;
    // A changed quantity removes the placed supply devices but stores the new quantity on the
    // setting.
    room.SetProductDims(GrillKindSupply, 3, dims);
    EXPECT_FALSE(room.RoomHasSupply());
    EXPECT_EQ(room.FindSelSetting(GrillKindSupply).GetQuantity(), 3);
}

TEST_F(RoomWalls, LoadingPutsTheLowerViewFirst)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    // Walls are inserted straight into the store, out of order, to test how LoadWalls sorts them.
    for (const int view : {TRoomView::FrontWall, TRoomView::LeftWall, TRoomView::BackWall}) {
        auto wall = Cls_Wall::CreateNew();
        wall->SetView(view);
        wall->SetWallHasDiffusers(view != TRoomView::BackWall);
        wall->SetRoom(&room);
        wall->Insert();
    }
    room.LoadWalls();
    EXPECT_EQ(room.GetMainWall()->GetView(), TRoomView::LeftWall);
    // Left is expected before front, and a wall without diffusers is taken as an exhaust wall.
    EXPECT_EQ(room.GetOppositeWall()->GetView(), TRoomView::FrontWall);
    ASSERT_EQ(room.GetExhaustWalls().size(), 1u);
    EXPECT_EQ(room.GetExhaustWalls()[0]->GetView(), TRoomView::BackWall);
    // Loading again gives the same walls, not more.
    room.LoadWalls();
    EXPECT_EQ(room.GetExhaustWalls().size(), 1u);
}

TEST_F(RoomWalls, LoadedDevicesFindTheirSectionsAndProducts)
{
    Cls_Room& room = NewRoom(8, 6, 3);
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 4, 2, 300, 300);
    Equip(room, GrillKindExhaust, ReturnGrille, TMounting::BackWall, 1, 1, 300, 200);
    // Reloading rebuilds the walls from the store, so the links checked below must be restored by
    // LoadWalls.
    room.LoadWalls();
    const Cls_Wall& wall = *room.GetMainWall();
    ASSERT_EQ(wall.GetDevices(GrillKindSupply).size(), 4u);
    for (const std::unique_ptr<Cls_Device>& device : wall.GetDevices(GrillKindSupply)) {
        ASSERT_NE(device->GetRowSection(), nullptr);
        // A device's row and column numbers must match the rank of the sections it is linked to.
        EXPECT_EQ(device->GetRowSection()->GetRank(), device->GetRowNr());
        EXPECT_EQ(device->GetColSection()->GetRank(), device->GetColNr());
        EXPECT_EQ(device->GetProduct(), room.FindProduct(GrillKindSupply));
    }
    EXPECT_THAT(RowPositions(wall, GrillKindSupply), PositionsAre(std::vector{0.5, 5.5}));
    EXPECT_EQ(room.GetExhaustWalls()[0]->GetDevices(GrillKindExhaust).front()->GetProduct(),
              room.FindProduct(GrillKindExhaust));
    // Four supply diffusers plus one exhaust grille make five.
    EXPECT_EQ(v_Floor->GetDiffuserCount(), 5);
}

TEST_F(RoomWalls, DeviceInfoAddsTheInstallOffsets)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Equip(room, GrillKindSupply, WallGrille, TMounting::FrontWall, 1, 1, 400, 150);
    TDeviceInfo info = room.GetDeviceInfo(GrillKindSupply);
    EXPECT_DOUBLE_EQ(info.Length, 0.44); // 40 mm offsets
    EXPECT_DOUBLE_EQ(info.Width, 0.19);
    EXPECT_DOUBLE_EQ(info.Diam, 0);
    // The duct radius is half of the device width plus 0.1 m: (0.19 + 0.1) / 2.
    EXPECT_DOUBLE_EQ(info.DuctRadius, (0.19 + 0.1) / 2);
    EXPECT_EQ(info.Mounting, TMounting::FrontWall);
    EXPECT_EQ(info.AngleCount, 2);

    Equip(room, GrillKindSupply, 23, TMounting::Ceiling, 1, 1, 0, 0, 500); // swirl, 500 mm
    info = room.GetDeviceInfo(GrillKindSupply);
    EXPECT_DOUBLE_EQ(info.Diam, 0.5); // an offset beyond 20 mm is the size itself
    // The same rule gives (0.5 + 0.1) / 2 = 0.3 for the round size.
    EXPECT_DOUBLE_EQ(info.DuctRadius, 0.3);

    // No sizes are passed: the displacement unit's size comes from the product itself.
    Equip(room, GrillKindSupply, 49, TMounting::FrontWall, 1, 1); // displacement unit
    info = room.GetDeviceInfo(GrillKindSupply);
    EXPECT_DOUBLE_EQ(info.Length, 1.0);
    EXPECT_DOUBLE_EQ(info.Width, 0.5);
    EXPECT_DOUBLE_EQ(info.DuctRadius, 0.5);
    // Displacement units stand on the floor: one immovable row at half their height.
    const Cls_Section& row = *room.GetMainWall()->GetRows(GrillKindSupply).front();
    EXPECT_TRUE(row.GetIsImmovable());
    EXPECT_DOUBLE_EQ(row.GetDistanceFromRefWall(), 0.5);
}

TEST_F(RoomWalls, ReadinessFollowsTheChosenProducts)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    EXPECT_FALSE(room.ReadyForPositioning());
    EXPECT_FALSE(room.MountingIsSet());
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 2, 1, 300, 300);
    EXPECT_FALSE(room.ReadyForPositioning()); // the exhaust is still missing
    EXPECT_FALSE(room.ReadyForSimulation());
    room.SetSupplyAndExhaust(false);
    EXPECT_TRUE(room.ReadyForPositioning());
    EXPECT_TRUE(room.MountingIsSet());
    EXPECT_TRUE(room.ReadyForSimulation());
    room.SetSupplyAndExhaust(true);
    Equip(room, GrillKindExhaust, EggCrate, TMounting::Ceiling, 1, 1, 595, 595);
    EXPECT_TRUE(room.ReadyForPositioning());
    EXPECT_TRUE(room.ReadyForSimulation());
}

} // namespace

namespace {

TEST_F(RoomWalls, CountsOfZeroInStoredSettingsDoNotDivide)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Cls_SelSetting& setting =
        Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 3, 1, 300, 300);
    // A stored row count of 0 is treated as one row, so the three devices make three columns.
    setting.SetRows(0);
    const TRowsAndCols grid = room.FindRowsAndCols(setting);
    EXPECT_EQ(grid.Rows, 1);
    EXPECT_EQ(grid.Cols, 3);

    // Without a quantity every device would get the whole airflow.
    setting.SetQuantity(0);
    room.SetRoomSupplyAirflow(90);
    room.DistributeAirflowAndProducts();
    EXPECT_DOUBLE_EQ(room.GetMainWall()->GetDevices(GrillKindSupply)[0]->GetAirflow(), 90);
    EXPECT_DOUBLE_EQ(room.FindSimSetting(3, true, true)->GetUnitAirflow(), 90);
}

TEST_F(RoomWalls, DisplacementUnitsGoBackToTheirPlaces)
{
    Cls_Room& room = NewRoom(8, 7, 3);
    Equip(room, GrillKindSupply, 49, TMounting::FrontWall, 2, 1);
    Cls_Wall& wall = *room.GetMainWall();
    const std::vector<double> placed = ColPositions(wall, GrillKindSupply);
    // Two units on the 8 m front wall sit 0.5 m from each end.
    EXPECT_THAT(placed, PositionsAre(std::vector{0.5, 7.5}));
    wall.GetAllWallData(GrillKindSupply).Cols[0]->SetDistanceFromRefWall(2);
    wall.GetAllWallData(GrillKindSupply).Rows[0]->SetDistanceFromRefWall(1);
    // CorrectAirdisplacement puts both the moved column and the moved row back to the places the
    // layout gives them.
    room.CorrectAirdisplacement(*room.FindProduct(GrillKindSupply));
    EXPECT_THAT(ColPositions(wall, GrillKindSupply), PositionsAre(placed));
    EXPECT_THAT(RowPositions(wall, GrillKindSupply), PositionsAre(std::vector{0.5}));

    // The new duct height must be stored for every column, so each one is re-read from the store
    // by its ID.
    wall.UpdateDuctHeight(GrillKindSupply, 2.2);
    for (const std::unique_ptr<Cls_Section>& col : wall.GetCols(GrillKindSupply))
        EXPECT_DOUBLE_EQ(Cls_Section(col->GetID()).GetDuctHeight(), 2.2);
}

} // namespace
