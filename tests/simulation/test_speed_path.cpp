#include "SimTestSupport.h"
#include "simulation/AirProperties.h"
#include "simulation/JetLaws.h"
#include "simulation/SimRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

// Expected values come from the jet laws written out by hand in each test:
//   centre-line velocity um = u0 K1 h0 / S (u0 = 2 m/s, K1 = 6, h0 = 0.1 m, so um = 1.2 / S);
//   contour half-width CC S √(-ln(v / um) / 0.7) with CC = 0.0887 for compact free jets;
//   Ar0 = h0 g (Tj - Tr) / (u0² (Tr + 273.15)), Kt = √((Pr + 1) / 2) K1 with Pr from the air
//   properties; the separation distance of a compact ceiling jet 0.55 h0 K1 / √(|Ar0| Kt);
//   the vertical buoyancy factor (1 ± 2.5 Kt / K1² |Ar0| (s / h0)²)^(1/3).
// Points of a path are rounded to 1 mm, so positions are compared to within 1-2 steps.

namespace {

constexpr double Sqrt2 = std::numbers::sqrt2;

TSimRun RunZone(TZone& Zone)
{
    TSimRun run;
    Zone.ResetZone(run);
    Zone.CalcSpeedPath(run);
    return run;
}

double Archimedes(double RoomTemp, double JetTemp)
{
    return 0.1 * 9.80665 * (JetTemp - RoomTemp) / (4 * (RoomTemp + 273.15));
}

double Kt(double RoomTemp, double K1)
{
    return std::sqrt((TAirProperties::Prandtl(RoomTemp) + 1) / 2) * K1;
}

std::vector<const TSpeedData*> ProbesOfType(const TSimRun& Run, int Type)
{
    std::vector<const TSpeedData*> probes;
    for (const TSpeedData& probe : Run.Probes())
        if (probe.SpeedType == Type)
            probes.push_back(&probe);
    return probes;
}

} // namespace

TEST(IsothermalCompactJet, RunsStraightWithTheCentreLineVelocityOfK1)
{
    TJetSource source = SectionSource();
    // The comfort zone starts at x = 4, so the centre line enters it from the left at S = 3.
    source.Projection.Comfort = {{4, 0}, {10, 1.8}};
    std::unique_ptr<TZone> zone =
        MakeZone(source, 1, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    const TSimRun run = RunZone(*zone);

    EXPECT_DOUBLE_EQ(zone->GetU0(), 2.0);
    EXPECT_DOUBLE_EQ(zone->GetAr0(), 0.0);
    for (const TZonePoint& point : zone->GetCenterLine())
        EXPECT_DOUBLE_EQ(point.Y, 1.5);

    // um = 1.2 / 3 = 0.4 m/s; the outlines' probes are slower and give way to it.
    const std::vector<const TSpeedData*> entries = ProbesOfType(run, SpeedCenterComfort);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NEAR(entries[0]->SpeedAtPoint, 0.4, 1e-9);
    EXPECT_NEAR(entries[0]->P.X, 4.0, 1e-9);
    EXPECT_EQ(entries[0]->TextPos, LabelTrailing);
    EXPECT_NEAR(entries[0]->TempAtPoint, 20.0, 1e-12);
    EXPECT_TRUE(ProbesOfType(run, SpeedContourComfort + 1).empty());
}

TEST(IsothermalCompactJet, EachContourEndsWhereTheVelocityReachesItsValue)
{
    const TJetSource source = SectionSource();
    std::unique_ptr<TZone> zone =
        MakeZone(source, 1, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    RunZone(*zone);
    const TContourTable& contours = zone->GetContours();

    // 0.5 m/s at S = 1.2 / 0.5 = 2.4 (x = 3.4), 0.25 m/s at S = 4.8 (x = 5.8); 0.12 m/s
    // would be at S = 10, beyond the wall at x = 10.
    struct TCase
    {
        int Index;
        double EndX;
    };
    for (const TCase& c : {TCase{0, 3.4}, TCase{1, 5.8}}) {
        SCOPED_TRACE(c.Index);
        EXPECT_TRUE(contours[c.Index].ContourEnded);
        const TZonePoint last = contours[c.Index].Points[0].back();
        EXPECT_LE(last.X, c.EndX + 1e-9);
        EXPECT_GE(last.X, c.EndX - 0.041);
    }
    EXPECT_FALSE(contours[2].ContourEnded);
    EXPECT_TRUE(contours[3].Points[0].empty()); // a level of 0 is not drawn

    // At x = 2.2, S = 1.2 and um = 1 m/s; the 0.5 m/s outline lies
    // 0.0887 * 1.2 * √(ln 2 / 0.7) = 0.10592 m from the axis.
    const TZonePoints& lower = contours[0].Points[0];
    const auto at = std::find_if(lower.begin(), lower.end(),
                                 [](const TZonePoint& P) { return std::abs(P.X - 2.2) < 1e-9; });
    ASSERT_NE(at, lower.end());
    EXPECT_NEAR(at->Y, 1.5 - 0.0887 * 1.2 * std::sqrt(std::log(2.0) / 0.7), 0.0011);
}

TEST(CeilingJet, ColdJetSeparatesAtTheSeparationDistance)
{
    TJetSource source = SectionSource(TJetType::CompactWall);
    source.RoomTemp = 26;
    source.JetTemp = 16;
    std::unique_ptr<TZone> zone =
        MakeZone(source, 1, 3, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    RunZone(*zone);

    const double ar0 = Archimedes(26, 16);
    EXPECT_NEAR(zone->GetAr0(), ar0, 1e-12);
    const double xs = 0.55 * 0.1 * 6 / std::sqrt(std::abs(ar0) * Kt(26, 6)); // about 1.54 m
    const TZonePoints& line = zone->GetCenterLine();
    const auto leaves =
        std::find_if(line.begin(), line.end(), [](const TZonePoint& P) { return P.Y < 3 - 1e-9; });
    ASSERT_NE(leaves, line.end());
    const TZonePoint lastOnCeiling = *(leaves - 1);
    // Beyond xs the drop 0.47 Kt / K1² h0 |Ar0| (a / h0)³ is 0.0597 a³ m or more; it shows
    // (0.5 mm, the rounding of the path) within 0.21 m.
    EXPECT_GE(lastOnCeiling.X, 1 + xs - 1e-9);
    EXPECT_LE(lastOnCeiling.X, 1 + xs + 0.02 + 0.21);
    // After separating it falls, and K1 has gone over to K1 / √2 (after 15 h0 = 1.5 m).
    EXPECT_TRUE(std::is_sorted(leaves, line.end(),
                               [](const TZonePoint& A, const TZonePoint& B) { return A.Y > B.Y; }));
    EXPECT_EQ(zone->GetJetType(), TJetType::CompactFree);
    EXPECT_NEAR(zone->GetK1(), 6 / Sqrt2, 1e-12);
    EXPECT_NEAR(zone->GetCC(), 0.0887, 1e-12);
}

TEST(CeilingJet, WarmJetStaysOnTheCeiling)
{
    TJetSource source = SectionSource(TJetType::CompactWall);
    source.RoomTemp = 20;
    source.JetTemp = 30;
    std::unique_ptr<TZone> zone =
        MakeZone(source, 1, 3, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    RunZone(*zone);
    for (const TZonePoint& point : zone->GetCenterLine())
        EXPECT_DOUBLE_EQ(point.Y, 3.0);
    EXPECT_EQ(zone->GetCenterLine().back().X, 10.0);
    EXPECT_EQ(zone->GetJetType(), TJetType::CompactWall);
}

TEST(CeilingJet, FreeJetCloseBelowTheCeilingAttaches)
{
    const TJetSource source = SectionSource();
    std::unique_ptr<TZone> zone =
        MakeZone(source, 0, 2.9, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    RunZone(*zone);

    EXPECT_EQ(zone->GetJetType(), TJetType::CompactWall);
    EXPECT_NEAR(zone->GetK1(), 6 * Sqrt2, 1e-12);
    const TZonePoints& line = zone->GetCenterLine();
    ASSERT_GE(line.size(), 3u);
    EXPECT_EQ(line[0], (TZonePoint{0, 2.9}));
    EXPECT_EQ(line[1], (TZonePoint{0, 3}));
    // The first step lies 0.3 m from the wall, on the ceiling; the start is smoothed in between.
    const auto first = std::find_if(line.begin() + 2, line.end(),
                                    [](const TZonePoint& P) { return P.X >= 0.3 - 1e-9; });
    ASSERT_NE(first, line.end());
    EXPECT_EQ(*first, (TZonePoint{0.3, 3}));
    for (auto point = line.begin() + 1; point != line.end(); ++point)
        EXPECT_GE(point->Y, 2.9);
}

TEST(VerticalJet, ColdJetBlowingDownGainsSpeed)
{
    TJetSource source = SectionSource(TJetType::CompactVertFree);
    source.RoomTemp = 26;
    source.JetTemp = 16;
    std::unique_ptr<TZone> zone =
        MakeZone(source, 5, 3, TJetFlow::Perpendicular, TMoveDirection::YDecreases);
    const TSimRun run = RunZone(*zone);

    // The centre line crosses the comfort zone's top (1.8 m) at s = 1.2 m.
    const double D = 2.5 * Kt(26, 6) / 36 * std::abs(Archimedes(26, 16)) * std::pow(1.2 / 0.1, 2);
    const std::vector<const TSpeedData*> entries = ProbesOfType(run, SpeedCenterComfort);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NEAR(entries[0]->P.Y, 1.8, 1e-9);
    EXPECT_NEAR(entries[0]->SpeedAtPoint, 1.0 * std::cbrt(1 + D), 1e-6);
    EXPECT_GT(entries[0]->SpeedAtPoint, 1.0);
}

TEST(VerticalJet, WarmJetBlowingDownLosesSpeedAndStops)
{
    TJetSource source = SectionSource(TJetType::CompactVertFree);
    source.RoomTemp = 26;
    source.JetTemp = 36;
    std::unique_ptr<TZone> zone =
        MakeZone(source, 5, 3, TJetFlow::Perpendicular, TMoveDirection::YDecreases);
    const TSimRun run = RunZone(*zone);

    const double perMetre2 = 2.5 * Kt(26, 6) / 36 * Archimedes(26, 36) / (0.1 * 0.1);
    const double D = perMetre2 * 1.2 * 1.2;
    const std::vector<const TSpeedData*> entries = ProbesOfType(run, SpeedCenterComfort);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NEAR(entries[0]->SpeedAtPoint, std::cbrt(1 - D), 1e-6);
    // 1 - D reaches 0 at s = 1 / √(perMetre2): there the jet stops, in mid-air.
    const double stop = 1 / std::sqrt(perMetre2);
    EXPECT_NEAR(zone->GetCenterLine().back().Y, 3 - stop, 0.021);
    EXPECT_TRUE(zone->GetSecZone1().empty());
    EXPECT_TRUE(zone->GetSecZone2().empty());
}

TEST(ParallelJets, FactorOfThreeDevicesOneMetreApart)
{
    // (1 - exp(-(0.4865 / (n + 0.8265)) S / d)) (0.2376 n + 0.841) = 0.349 at S = 2 m, which is
    // below 1 and so not applied, and 1.432 at S = 20 m.
    EXPECT_DOUBLE_EQ(JetLaws::ParallelJetFactor(3, 1, 2), 1.0);
    EXPECT_NEAR(JetLaws::ParallelJetFactor(3, 1, 20), 1.4316, 5e-4);
    EXPECT_DOUBLE_EQ(JetLaws::ParallelJetFactor(1, 1, 20), 1.0);
    EXPECT_DOUBLE_EQ(JetLaws::ParallelJetFactor(3, 0, 20), 1.0);
}

TEST(ParallelJets, SpeedUpTheCentreLineFarFromTheDevices)
{
    TJetSource source = SectionSource();
    source.Parallel = {3, 0.2};
    // Straight down the section's height is too short; a 30 m wide section lets the jet
    // reach S = 6 m, where the factor is (1 - e^(-0.12714 * 30)) * 1.5538 = 1.5200.
    source.Projection.ProjWidth = 30;
    source.Projection.Comfort = {{7, 0}, {30, 1.8}};
    std::unique_ptr<TZone> zone =
        MakeZone(source, 1, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    const TSimRun run = RunZone(*zone);
    const std::vector<const TSpeedData*> entries = ProbesOfType(run, SpeedCenterComfort);
    ASSERT_EQ(entries.size(), 1u);
    const double factor = (1 - std::exp(-(0.4865 / 3.8265) * 6 / 0.2)) * (0.2376 * 3 + 0.841);
    EXPECT_NEAR(entries[0]->SpeedAtPoint, 1.2 / 6 * factor, 1e-9);
}

TEST(SpeedPathGuards, ZeroAreaOrAirflowMakesNoJet)
{
    for (const auto& [ak, airflow] :
         {std::pair{0.0, 20.0}, std::pair{0.01, 0.0}, std::pair{-0.01, 20.0}}) {
        TJetSource source = SectionSource();
        source.SelAk = ak;
        source.UnitAirflow = airflow;
        std::unique_ptr<TZone> zone =
            MakeZone(source, 1, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases);
        const TSimRun run = RunZone(*zone);
        EXPECT_TRUE(std::isfinite(zone->GetU0()));
        EXPECT_TRUE(std::isfinite(zone->GetAr0()));
        EXPECT_TRUE(zone->GetCenterLine().empty());
        EXPECT_TRUE(run.Probes().empty());
    }
}

TEST(SpeedPathGuards, NonNumericTemperaturesEndThePath)
{
    TJetSource source = SectionSource(TJetType::CompactVertFree);
    source.JetTemp = std::nan("");
    std::unique_ptr<TZone> zone =
        MakeZone(source, 5, 3, TJetFlow::Perpendicular, TMoveDirection::YDecreases);
    RunZone(*zone);
    EXPECT_LE(zone->GetCenterLine().size(), 3u);
}

TEST(Exhaust, JetReachingAGrilleLeavesOneExhaustProbe)
{
    // A level jet from x = 1.01 at 1.5 m towards a grille on the far wall at 1.5 m: it passes
    // within 0.6 m at x = 9.41 (S = 8.4 m, um = 1.2 / 8.4) and enters the grille's 0.3 m
    // capture box at x = 9.71, S = 8.7 m, where um = 1.2 / 8.7. The pass and the capture are at the
    // same label point (9.9, 1.5); the duplicate pass goes.
    TJetSource source = SectionSource();
    source.Projection.Comfort = {{0.5, 0}, {9.5, 1.8}};
    TZoneList zones;
    zones.push_back(MakeZone(source, 1.01, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases));
    TSimRun run({{{10, 1.5}, true}}, nullptr);
    EXPECT_FALSE(run.Exhausts()[0].Used); // a run starts with every grille free
    for (std::unique_ptr<TZone>& zone : zones) {
        zone->ResetZone(run);
        zone->CalcSpeedPath(run);
    }
    const std::vector<const TSpeedData*> near = ProbesOfType(run, SpeedExhaustNear);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_NEAR(near[0]->SpeedAtPoint, 1.2 / 8.4, 1e-9);
    run.RemoveMultipleSpeedData();
    EXPECT_TRUE(ProbesOfType(run, SpeedExhaustNear).empty());
    const std::vector<const TSpeedData*> captured = ProbesOfType(run, SpeedExhaust);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0]->P, (TZonePoint{9.9, 1.5}));
    EXPECT_EQ(captured[0]->TextPos, LabelTrailing);
    EXPECT_NEAR(captured[0]->SpeedAtPoint, 1.2 / 8.7, 1e-9);
    EXPECT_TRUE(zones[0]->GetExhaustReached());
}

TEST(Reattachment, JetsStartingOnTheCeilingOrFloorNearAnEdge)
{
    struct TCase
    {
        double X;
        double Y;
        TJetFlow Flow;
        int Expected;
    };
    const TJetSource source = SectionSource(TJetType::CompactWall);
    for (const TCase& c :
         {TCase{0.2, 3, TJetFlow::LeftOnly, 1}, TCase{0.2, 3, TJetFlow::RightOnly, 0},
          TCase{9.8, 3, TJetFlow::RightOnly, 2}, TCase{0.2, 0, TJetFlow::RightOnly, 1},
          TCase{9.8, 0, TJetFlow::LeftOnly, 2}, TCase{5, 3, TJetFlow::LeftOnly, 0},
          TCase{0.2, 1.5, TJetFlow::LeftOnly, 0}}) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        std::unique_ptr<TZone> zone = MakeZone(
            source, c.X, c.Y, c.Flow,
            c.Flow == TJetFlow::LeftOnly ? TMoveDirection::XDecreases : TMoveDirection::XIncreases);
        TSimRun run;
        zone->ResetZone(run);
        EXPECT_EQ(zone->GetIsVReattached(), c.Expected);
    }
}
