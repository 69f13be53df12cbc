/*
 * Checks that duplicating a furnished room, either through the room's own wall and setting copies
 * or through the storey, produces new stored walls, devices and settings that reproduce the
 * source's layout, rotation and simulation settings. Furnished builds the source in each test. The
 * copy is compared with the source and with records read back from the store by ID, and clearing
 * the copy must leave the source's stored devices and settings in place.
 */
#include "RoomTestSupport.h"

#include "model/Floor.h"

namespace {

class RoomCopies : public TRoomTest
{
protected:
    // A room with supply grilles on two opposite walls, exhaust on the ceiling, a moved
    // column, rotated devices and its simulation settings.
    Cls_Room& Furnished()
    {
        Cls_Room& room = NewRoom(7, 6, 3);
        Equip(room, GrillKindSupply, 1, TMounting::LeftRightWalls, 4, 1, 300, 100);
        Equip(room, GrillKindExhaust, 8, TMounting::Ceiling, 1, 1, 595, 595);
        // The column is moved and saved so the copy has a position other than the default to carry
        // over.
        Cls_Section& col = *room.GetMainWall()->GetAllWallData(GrillKindSupply).Cols[0];
        col.SetDistanceFromRefWall(1.25);
        col.Update();
        room.RotateSwap(GrillKindSupply, true, true);
        room.FindSimSetting(3, true, true)->SetHumanSize(1.2);
        room.GetSyncedSimSetting(5)->Update();
        return room;
    }
};

TEST_F(RoomCopies, ACopyHasItsOwnWallsDevicesAndSettings)
{
    Cls_Room& source = Furnished();
    Cls_Room& copy = NewRoom(7, 6, 3);
    copy.CopyWalls(source);
    copy.CopySettings(source);
    // The store holds both rooms' records: the 10 devices are the source's 4 supply and 1 exhaust
    // devices plus the same 5 again for the copy.
    EXPECT_EQ(StoredCount(Cls_Wall::TID), 6);
    EXPECT_EQ(StoredCount(Cls_Device::TID), 10);
    EXPECT_EQ(StoredCount(Cls_SelSetting::TID), 4);
    EXPECT_EQ(StoredCount(Cls_SimSetting::TID), 8);

    // Reads the copied walls from the store, so the checks below see what was saved.
    copy.LoadWalls();
    ASSERT_NE(copy.GetMainWall(), nullptr);
    EXPECT_NE(copy.GetMainWall()->GetID(), source.GetMainWall()->GetID());
    EXPECT_EQ(copy.GetMainWall()->GetView(), TRoomView::LeftWall);
    EXPECT_EQ(copy.GetOppositeWall()->GetView(), TRoomView::RightWall);
    EXPECT_THAT(ColPositions(*copy.GetMainWall(), GrillKindSupply),
                PositionsAre(ColPositions(*source.GetMainWall(), GrillKindSupply)));
    EXPECT_TRUE(copy.GetMainWall()->GetDevices(GrillKindSupply).front()->GetIsRotated());
    EXPECT_EQ(copy.GetDeviceCount().Supply, 4);
    EXPECT_EQ(copy.GetDeviceCount().Exhaust, 1);
    EXPECT_EQ(copy.FindProduct(GrillKindSupply), source.FindProduct(GrillKindSupply));
    EXPECT_EQ(copy.FindSelSetting(GrillKindSupply).GetMounting(), TMounting::LeftRightWalls);
    EXPECT_DOUBLE_EQ(copy.FindSimSetting(3, true, true)->GetHumanSize(), 1.2);
    EXPECT_NE(copy.FindSimSetting(3, true, true)->GetID(),
              source.FindSimSetting(3, true, true)->GetID());
    EXPECT_EQ(copy.CheckDevicePositions(), 0);
    EXPECT_TRUE(copy.ReadyForSimulation());

    // Changing the copy leaves the source alone.
    copy.ClearRoom(GrillKindSupply);
    // A fresh object read by ID shows what the store holds for the source, not the in-memory room
    // that Furnished returned.
    Cls_Room reloaded(source.GetID());
    EXPECT_EQ(reloaded.GetDeviceCount().Supply, 4);
    EXPECT_NE(reloaded.FindSimSetting(3, true, true), nullptr);
}

TEST_F(RoomCopies, TheStoreysCopyCarriesTheEquipmentAndCountsIt)
{
    Cls_Room& source = Furnished();
    const Cls_Room* copy = v_Floor->CopyRoom(source);
    EXPECT_EQ(copy->GetName(), source.GetName() + "_1");
    // The storey's count covers the source's 5 devices and the copy's 5.
    EXPECT_EQ(v_Floor->GetDiffuserCount(), 10);
    Cls_Room reloaded(copy->GetID());
    EXPECT_EQ(reloaded.GetDeviceCount().Total(), 5);
    EXPECT_TRUE(reloaded.ReadyForSimulation());
    EXPECT_EQ(reloaded.FindSimSetting(3, true, false)->GetView(), 3);
}

} // namespace
