/*
 * Checks where a room places its devices in 3-D room coordinates and how it turns them into sound
 * levels and reverberation times. CalcDevice3DPositions must run after devices are equipped and
 * before positions or sound directions are read. GetSoundLevel builds on those positions, and on
 * its first call it fixes the acoustic room type when none is set. The expected levels are rebuilt
 * from TAcoustic's own functions, so the tests check that the room passes them the right data.
 */
#include "RoomTestSupport.h"

#include "catalogue/Acoustic.h"
#include "catalogue/Product.h"

namespace {

class RoomSound : public TRoomTest
{
};

// Positions come from arithmetic on metres, so they are compared within 1e-9 rather than exactly.
void ExpectPoint(const TRoomPoint& Actual, double X, double Y, double Z)
{
    EXPECT_NEAR(Actual.X, X, 1e-9);
    EXPECT_NEAR(Actual.Y, Y, 1e-9);
    EXPECT_NEAR(Actual.Z, Z, 1e-9);
}

TEST_F(RoomSound, DevicesArePlacedInRoomCoordinates)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    room.SetComfortDistanceLeft(0.2);
    room.Update();
    // Four grilles on both side walls give two per wall.
    Equip(room, GrillKindSupply, 1, TMounting::LeftRightWalls, 4, 1, 300, 100);
    Equip(room, GrillKindExhaust, 8, TMounting::Ceiling, 1, 1, 595, 595);
    room.CalcDevice3DPositions();
    // Left wall: x along the depth from the front; right wall mirrored.
    const TDeviceList& left = room.GetMainWall()->GetDevices(GrillKindSupply);
    // On the left wall X is 0, Y is the row height 2.4 and Z runs along the 5 m depth, so the two
    // columns sit at 0.5 and 4.5.
    ExpectPoint(left[0]->Get3D(), 0, 2.4, 0.5);
    ExpectPoint(left[1]->Get3D(), 0, 2.4, 4.5);
    // The right wall counts from the back, so its first device lands at Z 4.5, opposite the left
    // wall's second device.
    ExpectPoint(room.GetOppositeWall()->GetDevices(GrillKindSupply)[0]->Get3D(), 6, 2.4, 4.5);
    const TDeviceList& exhaust = room.GetMainWall()->GetDevices(GrillKindExhaust);
    ASSERT_TRUE(exhaust.empty());
    // A ceiling exhaust goes on the ceiling wall, not on the main supply wall, and is centred at
    // half the width and depth.
    const Cls_Device& grille = *room.FindWall(TRoomView::Ceiling)->GetDevices(GrillKindExhaust)[0];
    ExpectPoint(grille.Get3D(), 3, 3, 2.5);
    // A direction factor of 2 is the value for a device away from edges, as asserted for both
    // grilles.
    EXPECT_DOUBLE_EQ(grille.GetSoundDirection(), 2);
    // A row 0.6 m below the ceiling and columns 0.5 m from the ends are no edge places.
    EXPECT_DOUBLE_EQ(left[0]->GetSoundDirection(), 2);

    // A column 0.2 m from the front is near the edge: from there on Q is 4.
    Cls_Section& col = *room.GetMainWall()->GetAllWallData(GrillKindSupply).Cols[0];
    col.SetDistanceFromRefWall(0.2);
    room.CalcDevice3DPositions();
    // Both left devices are expected to read 4 once the first column is moved to 0.2 m.
    EXPECT_DOUBLE_EQ(left[0]->GetSoundDirection(), 4);
    EXPECT_DOUBLE_EQ(left[1]->GetSoundDirection(), 4);
}

TEST_F(RoomSound, DuctDevicesSitBesideTheirDuct)
{
    struct TCase
    {
        int Mounting;
        double Dx[2];
        double Dy;
    };
    Cls_Room& room = NewRoom(4, 12, 3);
    for (const TCase& c :
         {TCase{TMounting::DuctBottom, {0, 0}, -1}, TCase{TMounting::DuctLeft, {-1, -1}, 0},
          TCase{TMounting::DuctRight, {1, 1}, 0}, TCase{TMounting::DuctLeftRight, {1, -1}, 0}}) {
        SCOPED_TRACE(c.Mounting);
        // The room is reused, so each case re-equips the supply, and ClearRoom at the end removes
        // it before the next one.
        Equip(room, GrillKindSupply, 18, c.Mounting, 2, -1, 300, 100);
        room.CalcDevice3DPositions();
        const double radius = room.GetDeviceInfo(GrillKindSupply).DuctRadius;
        const TDeviceList& devices = room.GetMainWall()->GetDevices(GrillKindSupply);
        ASSERT_GE(devices.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const TRoomPoint duct = devices[i]->GetDuct3D();
            // The duct runs at half the 4 m width and at the duct height of 2.4.
            EXPECT_DOUBLE_EQ(duct.X, 2);
            EXPECT_DOUBLE_EQ(duct.Y, 2.4);
            // The duct runs in a column: the devices move across it, along X.
            ExpectPoint(devices[i]->Get3D(), 2 + c.Dx[i] * radius, 2.4 + c.Dy * radius, duct.Z);
        }
        room.ClearRoom(GrillKindSupply);
    }
}

TEST_F(RoomSound, TheFirstSoundLevelChoosesTheDefaultRoomType)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    room.SetSupplyAndExhaust(false);
    Equip(room, GrillKindSupply, 23, TMounting::Ceiling, 1, 1, 0, 0, 500);
    room.CalcDevice3DPositions();
    // -1 marks that no acoustic data has been chosen yet.
    ASSERT_DOUBLE_EQ(room.GetAcousticData(), -1);
    const double near = room.GetSoundLevel({3, 2, 2.5}, 80);
    EXPECT_EQ(room.GetAcousticData(), TAcoustic::GetDefaultRoomType(6, 5, 3));
    // Reloading from the ID shows that the chosen room type was stored, not only held in memory.
    EXPECT_EQ(Cls_Room(room.GetID()).GetAcousticData(), room.GetAcousticData());
    const double far = room.GetSoundLevel({0.5, 1.2, 0.5}, 80);
    EXPECT_GT(near, far);
    EXPECT_GT(room.GetSoundLevel({3, 2, 2.5}, 120), near);
    // The level of one device: its power, the direct field at its distance and the room.
    const Cls_Product& product = *room.FindProduct(GrillKindSupply);
    const double absorption = TAcoustic::MeanAbsorption(6, 5, 3, 0, room.GetAcousticData());
    const double power = TAcoustic::CalcSupplySoundPower(product, 0.01, 80);
    // The sum starts at 0, adds the reverberant part, and lists each source with its position and
    // direction factor of 2. The listener point is the same one passed to the room.
    const double sum = TAcoustic::CalcSoundLevelSum(
        0, TAcoustic::ReverberantTerm(6, 5, 3, absorption), {{{3, 3, 2.5}, 2}}, power, {3, 2, 2.5});
    EXPECT_DOUBLE_EQ(near, TAcoustic::GetSoundLevel(sum));

    // Exhaust grilles add their own sound.
    room.SetSupplyAndExhaust(true);
    Equip(room, GrillKindExhaust, 8, TMounting::Ceiling, 1, 1, 595, 595);
    room.FindSelSetting(GrillKindExhaust).SetUnitDBA(40);
    room.CalcDevice3DPositions();
    // The exhaust grille's 40 dBA adds to the supply, so the same point must get louder.
    EXPECT_GT(room.GetSoundLevel({3, 2, 2.5}, 80), near);
}

TEST_F(RoomSound, ReverberationFollowsTheAcousticType)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    room.SetAcousticType(1);
    room.SetAcousticData(0.7);
    // Type 1 takes the data as the reverberation time itself.
    EXPECT_DOUBLE_EQ(room.GetReverberationTime(3, 5, 6), 0.7);
    room.SetAcousticType(2);
    room.SetAcousticData(0.3);
    // Type 2 takes the data as an absorption value. The room passes its size as height, depth,
    // width, while TAcoustic takes width, depth, height.
    EXPECT_DOUBLE_EQ(room.GetReverberationTime(3, 5, 6),
                     TAcoustic::ReverberationFromAbsorption(6, 5, 3, 0.3));
    room.SetAcousticType(0);
    room.SetAcousticData(2);
    // Type 0 takes the data as a room selection that is first turned into an absorption.
    EXPECT_DOUBLE_EQ(room.GetReverberationTime(3, 5, 6),
                     TAcoustic::ReverberationFromAbsorption(
                         6, 5, 3, TAcoustic::AbsorptionFromRoomSelect(6, 5, 3, 2)));
}

TEST_F(RoomSound, AirflowIsSharedByTheDevices)
{
    Cls_Room& room = NewRoom(6, 5, 3);
    room.SetRoomSupplyAirflow(120);
    room.SetRoomExhaustAirflow(90);
    Equip(room, GrillKindSupply, 1, TMounting::LeftRightWalls, 4, 1, 300, 100);
    Equip(room, GrillKindExhaust, 5, TMounting::FrontBackWalls, 2, 1, 300, 200);
    // 120 over four supply grilles gives 30 each, and 90 over two exhaust grilles gives 45 each.
    room.DistributeAirflowAndProducts();
    for (const Cls_Wall* wall : {room.GetMainWall(), room.GetOppositeWall()})
        for (const std::unique_ptr<Cls_Device>& device : wall->GetDevices(GrillKindSupply))
            EXPECT_DOUBLE_EQ(device->GetAirflow(), 30);
    for (const std::unique_ptr<Cls_Wall>& wall : room.GetExhaustWalls())
        EXPECT_DOUBLE_EQ(wall->GetDevices(GrillKindExhaust)[0]->GetAirflow(), 45);
}

} // namespace
