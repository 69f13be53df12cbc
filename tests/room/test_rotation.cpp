#include "RoomTestSupport.h"

namespace {

constexpr int SquareDiffuser = 9; // Kvadrat 4
constexpr int CornerUnit = 52;    // Lugn QC: blows from a corner
constexpr int DuctGrille = 18;
constexpr int EggCrate = 8;

class RoomRotation : public TRoomTest
{
protected:
    // The flags of the devices of the main wall by row and column, as "RS" pairs
    // (rotated, swapped): "10" rotated only.
    static std::vector<std::string> Flags(const Cls_Wall& Wall)
    {
        std::vector<std::string> flags;
        for (const std::unique_ptr<Cls_Device>& device : Wall.GetDevices(GrillKindSupply)) {
            // Read back from the store: the pattern must have been saved.
            const Cls_Device stored(device->GetID());
            flags.push_back(std::string(stored.GetIsRotated() ? "1" : "0") +
                            (stored.GetIsSwapped() ? "1" : "0"));
        }
        return flags;
    }
};

TEST_F(RoomRotation, SwapPatternsFollowRotationAndGrid)
{
    struct TCase
    {
        int Rows, Quantity;
        bool Rotated, Swapped;
        std::vector<std::string> Expected; // devices row by row
    };
    const TCase cases[] = {
        // Rotated with several columns: the swap alternates along each row.
        {2, 6, true, false, {"10", "11", "10", "10", "11", "10"}},
        {1, 3, true, true, {"11", "10", "11"}},
        // Not rotated with several rows: it alternates from row to row.
        {2, 4, false, true, {"01", "01", "00", "00"}},
        // One row: every device as asked.
        {1, 3, false, true, {"01", "01", "01"}},
        // Rotated with a single column: as asked.
        {3, 3, true, true, {"11", "11", "11"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Quantity * 10 + c.Rows);
        Cls_Room& room = NewRoom(9, 8, 3);
        Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, c.Quantity, c.Rows, 300,
              300);
        room.RotateSwap(GrillKindSupply, c.Rotated, c.Swapped);
        EXPECT_EQ(Flags(*room.GetMainWall()), c.Expected);
        bool rotated = !c.Rotated;
        bool swapped = !c.Swapped;
        room.GetRotationSettings(GrillKindSupply, rotated, swapped);
        EXPECT_EQ(rotated, c.Rotated);
        EXPECT_EQ(swapped, c.Swapped);
    }
}

TEST_F(RoomRotation, CornerUnitsMakeACheckerboard)
{
    Cls_Room& room = NewRoom(8, 6, 3);
    Equip(room, GrillKindSupply, CornerUnit, TMounting::FrontWall, 4, 2);
    room.RotateSwap(GrillKindSupply, false, false);
    EXPECT_EQ(Flags(*room.GetMainWall()), (std::vector<std::string>{"10", "01", "00", "11"}));
    // The first device reads rotated the other way round: the request comes back.
    bool rotated = true;
    bool swapped = true;
    room.GetRotationSettings(GrillKindSupply, rotated, swapped);
    EXPECT_FALSE(rotated);
    EXPECT_FALSE(swapped);
}

TEST_F(RoomRotation, ExhaustSettingsComeFromTheLastWallWithExhaust)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 2, 1, 300, 300);
    bool rotated = true;
    bool swapped = true;
    room.GetRotationSettings(GrillKindExhaust, rotated, swapped);
    EXPECT_TRUE(rotated && swapped); // no exhaust devices: unchanged
    Equip(room, GrillKindExhaust, 5, TMounting::FrontBackWalls, 2, 1, 300, 200);
    room.GetExhaustWalls().back()->GetAllWallData(GrillKindExhaust).Devices[0]->SetIsSwapped(true);
    room.GetRotationSettings(GrillKindExhaust, rotated, swapped);
    EXPECT_FALSE(rotated);
    EXPECT_TRUE(swapped);
    room.RotateSwap(GrillKindExhaust, true, false);
    for (const std::unique_ptr<Cls_Wall>& wall : room.GetExhaustWalls())
        EXPECT_TRUE(wall->GetDevices(GrillKindExhaust).front()->GetIsRotated());
    EXPECT_FALSE(room.GetMainWall()->GetDevices(GrillKindSupply).front()->GetIsRotated());
}

TEST_F(RoomRotation, DuctSwapsAlternateAlongTheDuctsAndReset)
{
    Cls_Room& room = NewRoom(4, 12, 3);
    Equip(room, GrillKindSupply, DuctGrille, TMounting::DuctBottom, 6, 3, 300, 100);
    Cls_Wall& wall = *room.GetMainWall();
    wall.GetAllWallData(GrillKindSupply).Devices.front()->SetIsSwapped(true);
    room.AlternateDuctSwap(true);
    EXPECT_EQ(Flags(wall), (std::vector<std::string>{"01", "01", "00", "00", "01", "01"}));
    room.AlternateDuctSwap(false);
    EXPECT_EQ(Flags(wall), (std::vector<std::string>{"01", "00", "01", "00", "01", "00"}));
    room.ResetSwap();
    EXPECT_EQ(Flags(wall), (std::vector<std::string>(6, "00")));
}

} // namespace
