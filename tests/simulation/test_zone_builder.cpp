/*
 * Tests of primary zone building and zone reset: how placed devices along a section become zones
 * with their edges, directions and outlet areas, how a device's blow direction follows its
 * mounting and view, how outlet area is split between the two sides, and what ResetZone derives
 * from the jet source. Jet places a device at a horizontal position X and a height Y, and
 * RightEdges reads off where each zone ends, so the zone tests can compare edges in list order.
 * ZoneReset tests run MakeZone and ResetZone on a TSimRun, and the contour test sets that run's
 * contour temperatures before the reset.
 */
#include "room/SelSetting.h"
#include "SimTestSupport.h"
#include "simulation/SimRun.h"
#include "simulation/ZoneBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a placed device with the given id and blow flow; Y goes before X in the brace list of its
// simulation settings, and its wall position is the horizontal position X.
TPlacedJet Jet(int Id, double X, double Y, TJetFlow Flow)
{
    TPlacedJet jet;
    jet.Device.Id = Id;
    jet.Device.Sim = {0, false, Y, X};
    jet.Flow = Flow;
    jet.WallPos = X;
    return jet;
}

// Right edge (P2.X) of each zone, in the order GetPrimaryZones returned them, so one vector
// comparison checks where every zone ends.
std::vector<double> RightEdges(const TZoneList& Zones)
{
    std::vector<double> edges;
    for (const std::unique_ptr<TZone>& zone : Zones)
        edges.push_back(zone->GetZoneRect().P2.X);
    return edges;
}

} // namespace

TEST(PrimaryZones, CeilingRowBlowingBothWaysSharesTheSection)
{
    // Three ceiling slot diffusers at x = 1, 3, 5 in a 6 m section, blowing both ways: six
    // zones ending at the devices and halfway between them: 1, 2, 3, 4, 5, 6 m. Then the
    // last device's left zone is stretched to the comfort zone's right edge, here 6 m.
    TJetSource source = SectionSource(TJetType::LinearWall);
    source.Projection.ProjWidth = 6;
    source.Projection.Comfort = {{0, 0}, {6, 1.8}};
    source.Info.Mounting = 1;
    const std::vector<TPlacedJet> jets{Jet(1, 1, 3, TJetFlow::LeftAndRight),
                                       Jet(2, 3, 3, TJetFlow::LeftAndRight),
                                       Jet(3, 5, 3, TJetFlow::LeftAndRight)};
    const TZoneList zones = ZoneBuilder::GetPrimaryZones(source, jets, false);
    // The fifth zone, the third device's left one, starts at 4 but ends at 6 rather than 5, as the
    // next check and the stretch to the comfort zone's edge show.
    EXPECT_EQ(RightEdges(zones), (std::vector<double>{1, 2, 3, 4, 6, 6}));
    EXPECT_DOUBLE_EQ(zones[4]->GetZoneRect().P1.X, 4);
    ASSERT_EQ(zones.size(), 6u);
    // Each device gives its left zone first and then its right one.
    EXPECT_EQ(zones[0]->GetZoneType(), TMoveDirection::XDecreases);
    EXPECT_EQ(zones[1]->GetZoneType(), TMoveDirection::XIncreases);
    EXPECT_DOUBLE_EQ(zones[2]->GetZoneRect().P1.X, 2);
    // Without slots each side blows with the whole area.
    EXPECT_DOUBLE_EQ(zones[0]->GetAk(), 0.01);
    EXPECT_DOUBLE_EQ(zones[1]->GetAk(), 0.01);
}

TEST(PrimaryZones, OppositeWallsBlowTowardsEachOther)
{
    // "Left-right walls": one device on each wall, x = 0 and x = W.
    TJetSource source = SectionSource();
    source.Info.Mounting = 10;
    const std::vector<TPlacedJet> jets{Jet(1, 0, 2.5, TJetFlow::LeftAndRight),
                                       Jet(2, 10, 2.5, TJetFlow::LeftAndRight)};
    const TZoneList zones = ZoneBuilder::GetPrimaryZones(source, jets, false);
    ASSERT_EQ(zones.size(), 2u);
    // Each wall device gets one zone reaching halfway, to x = 5, and the full height of 3 m, with
    // a perpendicular flow although it was placed blowing left and right.
    EXPECT_EQ(zones[0]->GetFlow(), TJetFlow::Perpendicular);
    EXPECT_EQ(zones[0]->GetZoneType(), TMoveDirection::XIncreases);
    EXPECT_EQ(zones[0]->GetZoneRect(), (TZoneRect{{0, 0}, {5, 3}}));
    EXPECT_EQ(zones[1]->GetZoneType(), TMoveDirection::XDecreases);
    EXPECT_EQ(zones[1]->GetZoneRect(), (TZoneRect{{5, 0}, {10, 3}}));
}

TEST(PrimaryZones, OuterZonesMeetTheComfortZone)
{
    // Ceiling devices at x = 0.5 and 5 blowing both ways, comfort zone from 1 to 9 m: the
    // first device's left jet ends at the comfort zone's edge and its right jet stops at the
    // comfort zone; the last device's left zone reaches the comfort zone's right edge.
    TJetSource source = SectionSource(TJetType::CompactWall);
    source.Projection.Comfort = {{1, 0}, {9, 1.8}};
    source.Info.Mounting = 1;
    const std::vector<TPlacedJet> jets{Jet(1, 0.5, 3, TJetFlow::LeftAndRight),
                                       Jet(2, 5, 3, TJetFlow::LeftAndRight)};
    const TZoneList zones = ZoneBuilder::GetPrimaryZones(source, jets, false);
    ASSERT_EQ(zones.size(), 4u);
    EXPECT_DOUBLE_EQ(zones[0]->GetZoneRect().P2.X, 1);
    EXPECT_FALSE(zones[0]->GetStopAtComfortZone());
    EXPECT_TRUE(zones[1]->GetStopAtComfortZone());
    EXPECT_DOUBLE_EQ(zones[2]->GetZoneRect().P2.X, 9);
    // The last device's right zone runs on to the far wall at 10 m.
    EXPECT_DOUBLE_EQ(zones[3]->GetZoneRect().P2.X, 10);
}

TEST(PrimaryZones, VerticalJetsGetOneZoneEach)
{
    TJetSource source = SectionSource(TJetType::CompactVertFree);
    source.Info.Mounting = 12;
    const std::vector<TPlacedJet> jets{Jet(1, 2, 2.6, TJetFlow::LeftOnly),
                                       Jet(2, 6, 2.6, TJetFlow::RightOnly)};
    // With the last argument true, each vertical jet gets a single zone blowing downward.
    const TZoneList zones = ZoneBuilder::GetPrimaryZones(source, jets, true);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0]->GetZoneType(), TMoveDirection::YDecreases);
    // The first zone ends halfway between the devices at 2 and 6 m, the second at the far wall.
    EXPECT_EQ(RightEdges(zones), (std::vector<double>{4, 10}));
}

TEST(JetFlow, BySimulationDirectionAndMounting)
{
    TDeviceInfo info;
    info.Mounting = 1;
    // Passed by reference to every call below; the alternating cases at the end depend on the
    // value it carries from one call to the next.
    TJetFlow toggle = TJetFlow::LeftOnly;
    struct TCase
    {
        int Directions;
        int View;
        bool Rotated;
        bool Swapped;
        TJetFlow Expected;
    };
    for (const TCase& c :
         {TCase{1, 3, false, false, TJetFlow::RightOnly},
          TCase{1, 3, false, true, TJetFlow::LeftOnly},
          TCase{1, 1, false, false, TJetFlow::LeftOnly},
          TCase{2, 3, true, true, TJetFlow::LeftAndRight},
          TCase{3, 3, false, true, TJetFlow::LeftOnly}, TCase{3, 1, true, true, TJetFlow::LeftOnly},
          TCase{3, 1, true, false, TJetFlow::RightOnly},
          TCase{4, 3, false, false, TJetFlow::LeftAndRight},
          TCase{4, 3, true, false, TJetFlow::RightOnly},
          TCase{4, 1, false, true, TJetFlow::RightOnly},
          TCase{4, 1, true, true, TJetFlow::LeftAndRight}}) {
        // Names the failing row by its inputs, since the loop runs all rows in one test.
        SCOPED_TRACE(testing::Message() << c.Directions << " view " << c.View << " R" << c.Rotated
                                        << " S" << c.Swapped);
        EXPECT_EQ(
            ZoneBuilder::GetDeviceJetFlow(info, c.Directions, c.View, c.Rotated, c.Swapped, toggle),
            c.Expected);
    }
    // Both duct sides alternate along the row.
    info.Mounting = 15;
    // Three calls in a row return left, right, left through the shared toggle.
    EXPECT_EQ(ZoneBuilder::GetDeviceJetFlow(info, 1, 3, false, false, toggle), TJetFlow::LeftOnly);
    EXPECT_EQ(ZoneBuilder::GetDeviceJetFlow(info, 1, 3, false, false, toggle), TJetFlow::RightOnly);
    EXPECT_EQ(ZoneBuilder::GetDeviceJetFlow(info, 1, 3, false, false, toggle), TJetFlow::LeftOnly);
}

TEST(SplitAk, BySlotsBlowingEachWay)
{
    TDeviceInfo info;
    // With the first flag set, the area 0.02 is halved to 0.01 per side; without it each side
    // keeps the whole 0.02.
    EXPECT_EQ(ZoneBuilder::SplitAk(info, 0.02, true, false, false), (std::pair{0.01, 0.01}));
    EXPECT_EQ(ZoneBuilder::SplitAk(info, 0.02, false, false, false), (std::pair{0.02, 0.02}));
    // Four slots, one blowing left: the left jet gets the right slots' share unless swapped.
    info.Slots = 4;
    info.SlotDistribution = Cls_SelSetting::EncodeSlotOrientation(4, 1);
    // Three of the four slots (0.03) go to the left jet and one (0.01) to the right.
    const auto [left, right] = ZoneBuilder::SplitAk(info, 0.04, false, false, false);
    EXPECT_NEAR(left, 0.03, 1e-12);
    EXPECT_NEAR(right, 0.01, 1e-12);
    const auto [swappedLeft, swappedRight] = ZoneBuilder::SplitAk(info, 0.04, false, false, true);
    EXPECT_NEAR(swappedLeft, 0.01, 1e-12);
    EXPECT_NEAR(swappedRight, 0.03, 1e-12);
}

TEST(DiffuserZones, FindsTheLeftAndRightZoneOfADevice)
{
    TJetSource source = SectionSource(TJetType::CompactWall);
    source.Info.Mounting = 1;
    const std::vector<TPlacedJet> jets{Jet(7, 2, 3, TJetFlow::LeftAndRight),
                                       Jet(8, 6, 3, TJetFlow::RightOnly)};
    const TZoneList zones = ZoneBuilder::GetPrimaryZones(source, jets, false);
    // Looks the device up by id 7 and returns its left and right zones; a device blowing both ways
    // has both.
    const auto [left, right] = TZone::GetDiffuserZones(zones, 7);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetFlow(), TJetFlow::LeftOnly);
    EXPECT_EQ(right->GetFlow(), TJetFlow::RightOnly);
    // Device 8 blows only right, so its left zone comes back as null.
    const auto [none, only] = TZone::GetDiffuserZones(zones, 8);
    EXPECT_EQ(none, nullptr);
    EXPECT_NE(only, nullptr);
}

TEST(ZoneReset, AngleAndOutletValues)
{
    TJetSource source = SectionSource();
    source.Angle = -30;
    source.RoomTemp = 26;
    source.JetTemp = 16;
    std::unique_ptr<TZone> zone =
        MakeZone(source, 1, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    TSimRun run;
    zone->ResetZone(run);
    // -30° becomes a blow angle in radians, -30 π / 180 ≈ -0.5236, while the absolute angle stays
    // in whole degrees.
    EXPECT_NEAR(zone->GetBlowAngle(), -0.5236, 1e-4);
    EXPECT_EQ(zone->GetAbsAngle(), 30);
    EXPECT_DOUBLE_EQ(zone->GetU0(), 2);
    // Ar0 = 0.1 * 9.80665 * (16 - 26) / (2² * 299.15)
    EXPECT_NEAR(zone->GetAr0(), 0.1 * 9.80665 * -10 / (4 * 299.15), 1e-15);
}

TEST(ZoneReset, TemperatureContoursAsSpeeds)
{
    // v = u0 ((t - r) / (j - r))²: contour temperatures 20, 21, 23, 24 °C of a 16 °C jet in a
    // 26 °C room give 2 * 0.36, 2 * 0.25, 2 * 0.09, 2 * 0.04 m/s.
    TJetSource source = SectionSource();
    source.ForSpeed = false;
    source.RoomTemp = 26;
    source.JetTemp = 16;
    std::unique_ptr<TZone> zone =
        MakeZone(source, 1, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    TSimRun run;
    // The list gives each contour's distance below room temperature, so 6, 5, 3, 2 are the 20, 21,
    // 23, 24 °C contours.
    run.SetupContourTemps(26, 16, {6, 5, 3, 2});
    zone->ResetZone(run);
    const TContourTable& contours = zone->GetContours();
    // For 20 °C: (20 - 26) / (16 - 26) = 0.6, squared 0.36, times u0 = 2 gives 0.72 m/s.
    EXPECT_NEAR(contours[0].Velocity, 0.72, 1e-12);
    EXPECT_NEAR(contours[1].Velocity, 0.5, 1e-12);
    EXPECT_NEAR(contours[2].Velocity, 0.18, 1e-12);
    EXPECT_NEAR(contours[3].Velocity, 0.08, 1e-12);
}
