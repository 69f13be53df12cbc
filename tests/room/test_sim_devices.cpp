/*
 * Checks how walls hand their devices to the simulation. The collectors append devices for
 * horizontal, vertical and normal jets with simulation positions and views. The tests also cover
 * lines of similar devices with their jet ranges, the parallel data per view, and the jet type
 * that a product and mounting give. Each test equips fresh rooms through Equip and reads results
 * from the main wall, the exhaust walls or the room itself.
 */
#include "RoomTestSupport.h"

namespace {

constexpr int SquareDiffuser = 9;
constexpr int DuctGrille = 18;

class RoomSimDevices : public TRoomTest
{
};

TEST_F(RoomSimDevices, DuctCollectorsPutDevicesBesideTheirDuct)
{
    Cls_Room& room = NewRoom(4, 12, 3);
    Equip(room, GrillKindSupply, DuctGrille, TMounting::DuctLeftRight, 4, -2, 300, 100);
    Cls_Wall& wall = *room.GetMainWall();
    const TDeviceInfo info = room.GetDeviceInfo(GrillKindSupply);
    const double r = info.DuctRadius;
    TDeviceRefList devices;
    // The duct sections are the return value, while the devices are appended to the list.
    const TSectionRefList ducts = wall.AddHoriDevices(devices, GrillKindSupply, info, 3, 1, true);
    EXPECT_EQ(ducts.size(), 2u);
    ASSERT_EQ(devices.size(), 4u);
    // The ducts lie at 0.5 and 3.5 across the 4 m room. Each gives one device a duct radius to its
    // left with view 4 and one a radius to its right with view 3.
    const double x[] = {0.5 - r, 0.5 + r, 3.5 - r, 3.5 + r};
    const int views[] = {4, 3, 4, 3};
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const TDeviceSimData data = devices[i]->GetSimData();
        EXPECT_NEAR(data.X, x[i], 1e-9);
        EXPECT_DOUBLE_EQ(data.Y, 2.4);
        EXPECT_EQ(data.View, views[i]);
        EXPECT_FALSE(data.Rotated);
    }

    Equip(room, GrillKindSupply, DuctGrille, TMounting::DuctBottom, 4, 2, 300, 100);
    devices.clear();
    EXPECT_EQ(room.GetMainWall()
                  ->AddHoriDevices(devices, GrillKindSupply, room.GetDeviceInfo(GrillKindSupply), 3,
                                   1, false)
                  .size(),
              2u);
    ASSERT_EQ(devices.size(), 2u); // one per duct row
    // Under a bottom duct the device sits one radius below 2.4. The second row's device lies at
    // 11.5 along the 12 m room with view 1.
    EXPECT_DOUBLE_EQ(devices[0]->GetSimY(), 2.4 - room.GetDeviceInfo(GrillKindSupply).DuctRadius);
    EXPECT_DOUBLE_EQ(devices[0]->GetSimX(), 0.5);
    EXPECT_DOUBLE_EQ(devices[1]->GetSimX(), 11.5);
    EXPECT_EQ(devices[1]->GetSimData().View, 1);

    Equip(room, GrillKindSupply, DuctGrille, TMounting::DuctLeft, 2, -1, 300, 100);
    devices.clear();
    room.GetMainWall()->AddHoriDevices(devices, GrillKindSupply,
                                       room.GetDeviceInfo(GrillKindSupply), 3, 1, true);
    ASSERT_EQ(devices.size(), 1u); // the duct column's first device
    // Here the duct column lies at 2, and its device sits one radius to the left with view 3.
    EXPECT_DOUBLE_EQ(devices[0]->GetSimX(), 2 - room.GetDeviceInfo(GrillKindSupply).DuctRadius);
    EXPECT_EQ(devices[0]->GetSimData().View, 3);
}

TEST_F(RoomSimDevices, WallCollectorsGiveOneDevicePerJetLine)
{
    Cls_Room& room = NewRoom(9, 8, 3);
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 6, 2, 300, 300);
    Cls_Wall& ceiling = *room.GetMainWall();
    const TDeviceInfo info = room.GetDeviceInfo(GrillKindSupply);
    TDeviceRefList devices;
    // A ceiling layout returns no ducts. Its 6 devices in 2 rows yield 3, the third at x 8.5 and
    // the ceiling height of 3, with row number 1.
    EXPECT_TRUE(ceiling.AddHoriDevices(devices, GrillKindSupply, info, 3, 1, true).empty());
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_DOUBLE_EQ(devices[2]->GetSimX(), 8.5);
    EXPECT_DOUBLE_EQ(devices[2]->GetSimY(), 3);
    EXPECT_EQ(devices[2]->GetRowNr(), 1);

    Cls_Room& side = NewRoom(6, 5, 3);
    Equip(side, GrillKindSupply, 1, TMounting::LeftWall, 4, 2, 300, 100);
    Equip(side, GrillKindExhaust, 5, TMounting::BackWall, 2, 1, 300, 200);
    devices.clear();
    // One device per row comes back, at 2.4 and 3.4, on the wall plane at x 0, with column number
    // 1.
    side.GetMainWall()->AddVertDevices(devices, GrillKindSupply, info, 0, 3);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_DOUBLE_EQ(devices[0]->GetSimY(), 2.4);
    EXPECT_DOUBLE_EQ(devices[1]->GetSimY(), 3.4);
    EXPECT_DOUBLE_EQ(devices[1]->GetSimX(), 0);
    EXPECT_EQ(devices[1]->GetColNr(), 1);

    devices.clear();
    Cls_Wall& back = *side.GetExhaustWalls().front();
    // Only devices of the requested kind are collected, so the exhaust-only back wall adds no
    // supply devices. Its exhaust devices keep their own x as simulation x.
    back.AddNormDevices(devices, GrillKindSupply);
    EXPECT_TRUE(devices.empty());
    back.AddNormDevices(devices, GrillKindExhaust);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_DOUBLE_EQ(devices[1]->GetSimX(), devices[1]->GetX());
    EXPECT_DOUBLE_EQ(devices[1]->GetSimY(), 2.4);
    EXPECT_EQ(devices[1]->GetSimData().View, 0);
}

TEST_F(RoomSimDevices, JetLinesRunAcrossTheSectionPlane)
{
    Cls_Room& room = NewRoom(9, 8, 3);
    Equip(room, GrillKindSupply, SquareDiffuser, TMounting::Ceiling, 6, 2, 300, 300);
    const Cls_Device& template_ = *room.GetMainWall()->GetDevices(GrillKindSupply)[1];
    int installView = -1;
    // The figures fit rows at 0.5 and 7.5 and columns at 0.5, 4.5 and 8.5. View 3 gives the
    // template's column, with ranges ending midway at 4 and at the 8 m depth. View 1 gives its
    // row, with ranges ending at 2.5, 6.5 and the 9 m width.
    TDeviceRefList line = room.GetSimilarJetDevices(3, template_, true, installView);
    EXPECT_EQ(installView, TRoomView::Ceiling);
    ASSERT_EQ(line.size(), 2u); // the template's column
    EXPECT_DOUBLE_EQ(line[0]->GetDepthRange().End, 4);
    EXPECT_DOUBLE_EQ(line[1]->GetDepthRange().End, 8);
    line = room.GetSimilarJetDevices(1, template_, true, installView);
    ASSERT_EQ(line.size(), 3u); // its row
    EXPECT_DOUBLE_EQ(line[0]->GetDepthRange().End, 2.5);
    EXPECT_DOUBLE_EQ(line[1]->GetDepthRange().End, 6.5);
    EXPECT_DOUBLE_EQ(line[2]->GetDepthRange().End, 9);

    const auto stranger = Cls_Device::CreateNew();
    installView = -1;
    // A new device on no wall gives an empty line, and the install view comes back as 1.
    EXPECT_TRUE(room.GetSimilarJetDevices(3, *stranger, false, installView).empty());
    EXPECT_EQ(installView, 1);

    // View 3 sees three columns 4 m apart, and view 1 sees two rows 7 m apart.
    TParallelData data = room.GetParallelData(3);
    EXPECT_EQ(data.Count, 3);
    EXPECT_DOUBLE_EQ(data.Distance, 4);
    data = room.GetParallelData(1);
    EXPECT_EQ(data.Count, 2);
    EXPECT_DOUBLE_EQ(data.Distance, 7);
}

TEST_F(RoomSimDevices, JetTypesFollowProductAndMounting)
{
    struct TCase
    {
        int Product, Mounting, Diameter;
        TJetType Type;
        bool Vertical;
    };
    const TCase cases[] = {
        {SquareDiffuser, TMounting::Ceiling, 0, TJetType::CompactWall, false},
        {23, TMounting::Ceiling, 500, TJetType::RadialWall, false},
        {27, TMounting::Ceiling, 0, TJetType::LinearWall, false},
        {1, TMounting::LeftWall, 0, TJetType::CompactFree, false},
        {DuctGrille, TMounting::DuctLeft, 0, TJetType::CompactFree, false},
        {DuctGrille, TMounting::DuctBottom, 0, TJetType::CompactVertFree, true},
        {44, TMounting::Ceiling, 400, TJetType::RadialVertFree, true},
        {44, TMounting::Ceiling, 0, TJetType::CompactVertFree, true},
        {16, TMounting::Floor, 150, TJetType::RadialVertFree, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Product * 100 + c.Mounting);
        Cls_Room& room = NewRoom(6, 5, 3);
        // Product 44 on the ceiling turns from compact to radial once it has a diameter. The duct
        // grille is vertical only under a bottom duct.
        Equip(room, GrillKindSupply, c.Product, c.Mounting, 1, 1, 300, 100, c.Diameter);
        EXPECT_EQ(room.GetJetType(), c.Type);
        EXPECT_EQ(room.HasVerticalJets(), c.Vertical);
    }
}

} // namespace
