#include "SimTestSupport.h"
#include "simulation/SimRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A free jet that meets a surface hands its momentum to one or two wall jets. The main branch
// takes f = 1 for impact angles up to 30° and f = 1.25 - θ / 120 above, the other 1 - f; each
// branch gets the thickness h0 = fraction * h0 / 2, so its fraction is 20 h0 here (h0 = 0.1).
// A jet meeting the floor at 20° sends everything along the floor (f = 1), at right angles
// half each way (f = 0.5).

namespace {

struct TBranch
{
    TMoveDirection Type;
    TJetFlow Flow;
    double Fraction;
};

std::vector<TBranch> Branches(const TZone& Zone)
{
    std::vector<TBranch> branches;
    for (const TZoneList* list : {&Zone.GetSecZone2(), &Zone.GetSecZone1()}) {
        for (const std::unique_ptr<TZone>& branch : *list)
            // Branches start where the free jet ended; wall jets that continue them don't.
            if (branch->GetOrigin() == Zone.GetCenterLine().back())
                branches.push_back(
                    {branch->GetZoneType(), branch->GetFlow(), branch->GetH0() * 2 / Zone.GetH0()});
    }
    return branches;
}

std::unique_ptr<TZone> RunJet(const TJetSource& Source, double X, double Y, TJetFlow Flow,
                              TMoveDirection Type)
{
    std::unique_ptr<TZone> zone = MakeZone(Source, X, Y, Flow, Type);
    TSimRun run;
    zone->ResetZone(run);
    zone->CalcSpeedPath(run);
    return zone;
}

TMoveDirection Mirrored(TMoveDirection Type)
{
    if (Type == TMoveDirection::XIncreases)
        return TMoveDirection::XDecreases;
    if (Type == TMoveDirection::XDecreases)
        return TMoveDirection::XIncreases;
    return Type;
}

TJetFlow Mirrored(TJetFlow Flow)
{
    if (Flow == TJetFlow::LeftOnly)
        return TJetFlow::RightOnly;
    if (Flow == TJetFlow::RightOnly)
        return TJetFlow::LeftOnly;
    return Flow;
}

} // namespace

TEST(FloorSplit, ShallowImpactSendsAllAlongTheFloor)
{
    TJetSource source = SectionSource();
    source.Angle = -20;
    const std::unique_ptr<TZone> zone =
        RunJet(source, 1, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    EXPECT_NEAR(zone->GetCenterLine().back().Y, 0, 1e-9);
    const std::vector<TBranch> branches = Branches(*zone);
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(branches[0].Type, TMoveDirection::XIncreases);
    EXPECT_EQ(branches[0].Flow, TJetFlow::LeftOnly);
    EXPECT_NEAR(branches[0].Fraction, 1.0, 1e-12);
    const TZone& branch = *zone->GetSecZone2().front();
    EXPECT_EQ(branch.GetJetType(), TJetType::CompactWall);
    EXPECT_NEAR(branch.GetCC(), 0.089, 1e-12);
}

TEST(FloorSplit, ImpactAtRightAnglesSharesEqually)
{
    const TJetSource source = SectionSource(TJetType::CompactVertFree);
    const std::unique_ptr<TZone> zone =
        RunJet(source, 5, 3, TJetFlow::Perpendicular, TMoveDirection::YDecreases);
    const std::vector<TBranch> branches = Branches(*zone);
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(branches[0].Type, TMoveDirection::XIncreases);
    EXPECT_EQ(branches[1].Type, TMoveDirection::XDecreases);
    EXPECT_NEAR(branches[0].Fraction, 0.5, 1e-12);
    EXPECT_NEAR(branches[1].Fraction, 0.5, 1e-12);
}

TEST(FloorSplit, BranchesStartWithK1OfTheWallJet)
{
    const TJetSource source = SectionSource(TJetType::CompactVertFree);
    const std::unique_ptr<TZone> zone =
        RunJet(source, 5, 3, TJetFlow::Perpendicular, TMoveDirection::YDecreases);
    ASSERT_FALSE(zone->GetSecZone2().empty());
    const TZone& branch = *zone->GetSecZone2().front();
    // K1 of a wall jet: √2 times the free jet's; its path goes on from the free jet's length.
    EXPECT_NEAR(branch.GetK1(), std::sqrt(2.0) * 6, 1e-12);
    EXPECT_GT(branch.GetPathLength(), zone->GetPathLength());
    EXPECT_EQ(branch.GetJetType(), TJetType::CompactWall);
    EXPECT_FALSE(branch.GetIsPrimary());
}

// Each case blows from x = 1 to the right and, mirrored, from x = 9 to the left; the mirrored
// jet must give the mirrored branches with the same fractions.
struct TMirrorCase
{
    const char* Name;
    TJetType JetType;
    int Angle;
    double Y;
    double RoomTemp;
    double JetTemp;
};

void PrintTo(const TMirrorCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class MirroredImpact : public testing::TestWithParam<TMirrorCase>
{
protected:
    // The case's jet from x = 1 blowing right, and its mirror image from x = 9 blowing left;
    // the zones refer to the fixture's source.
    std::pair<std::unique_ptr<TZone>, std::unique_ptr<TZone>> RunMirrored()
    {
        const TMirrorCase& c = GetParam();
        v_Source = SectionSource(c.JetType);
        v_Source.Angle = c.Angle;
        v_Source.RoomTemp = c.RoomTemp;
        v_Source.JetTemp = c.JetTemp;
        return {RunJet(v_Source, 1, c.Y, TJetFlow::RightOnly, TMoveDirection::XIncreases),
                RunJet(v_Source, 9, c.Y, TJetFlow::LeftOnly, TMoveDirection::XDecreases)};
    }

    TJetSource v_Source;
};

TEST_P(MirroredImpact, GivesMirroredBranchesWithTheSameFractions)
{
    const auto [right, left] = RunMirrored();

    const TZonePoint end = right->GetCenterLine().back();
    const TZonePoint mirroredEnd = left->GetCenterLine().back();
    EXPECT_NEAR(mirroredEnd.X, 10 - end.X, 1e-9);
    EXPECT_NEAR(mirroredEnd.Y, end.Y, 1e-9);

    const std::vector<TBranch> branches = Branches(*right);
    const std::vector<TBranch> mirrored = Branches(*left);
    ASSERT_FALSE(branches.empty());
    ASSERT_EQ(mirrored.size(), branches.size());
    for (std::size_t i = 0; i < branches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mirrored[i].Type, Mirrored(branches[i].Type));
        EXPECT_EQ(mirrored[i].Flow, Mirrored(branches[i].Flow));
        EXPECT_NEAR(mirrored[i].Fraction, branches[i].Fraction, 1e-12);
    }
}

TEST_P(MirroredImpact, WallJetsFollowMirrored)
{
    const auto [right, left] = RunMirrored();
    for (const auto& [list, mirroredList] :
         {std::pair{&right->GetSecZone1(), &left->GetSecZone1()},
          std::pair{&right->GetSecZone2(), &left->GetSecZone2()}}) {
        ASSERT_EQ(list->size(), mirroredList->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const TZonePoints& line = (*list)[i]->GetCenterLine();
            const TZonePoints& mirroredLine = (*mirroredList)[i]->GetCenterLine();
            ASSERT_EQ(line.size(), mirroredLine.size());
            for (std::size_t p = 0; p < line.size(); ++p) {
                EXPECT_NEAR(mirroredLine[p].X, 10 - line[p].X, 1e-9);
                EXPECT_NEAR(mirroredLine[p].Y, line[p].Y, 1e-9);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Impacts, MirroredImpact,
    testing::Values(
        // Rising 5° into the far wall: about 85° to it, so 0.46 goes down the wall.
        TMirrorCase{"SideWallRising", TJetType::CompactFree, 5, 1.5, 20, 20},
        // Level into the far wall at right angles: half goes down the wall.
        TMirrorCase{"SideWallLevel", TJetType::CompactFree, 0, 1.5, 20, 20},
        // A cold jet curving down into the far wall.
        TMirrorCase{"SideWallFalling", TJetType::CompactFree, 0, 2.5, 26, 16},
        // 40° down onto the floor: f = 1.25 - 40 / 120.
        TMirrorCase{"Floor", TJetType::CompactFree, -40, 1.5, 20, 20},
        // 40° up into the ceiling.
        TMirrorCase{"Ceiling", TJetType::CompactFree, 40, 1.0, 20, 20},
        // A linear jet below the horizontal (its trajectory has a fractional power).
        TMirrorCase{"LinearFloor", TJetType::LinearFree, -40, 1.5, 26, 16}),
    [](const testing::TestParamInfo<TMirrorCase>& Info) { return std::string(Info.param.Name); });

TEST(SideWallSplit, RisingImpactSendsTheRestDownTheWall)
{
    TJetSource source = SectionSource();
    source.Angle = 5;
    const std::unique_ptr<TZone> zone =
        RunJet(source, 1, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    EXPECT_NEAR(zone->GetCenterLine().back().X, 10, 1e-9);
    // No branch climbs the wall; the one going down takes 1 - (1.25 - θ / 120) with θ the
    // angle to the wall, 90° - 5° less the 1 mm rounding of the path: 0.43-0.48.
    const std::vector<TBranch> branches = Branches(*zone);
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(branches[0].Type, TMoveDirection::YDecreases);
    EXPECT_EQ(branches[0].Flow, TJetFlow::RightOnly);
    EXPECT_GT(branches[0].Fraction, 0.43);
    EXPECT_LT(branches[0].Fraction, 0.48);
}

TEST(WallJetHandover, CeilingJetTurnsDownTheWallAndAlongTheFloor)
{
    TJetSource source = SectionSource(TJetType::CompactWall);
    source.UnitAirflow = 80; // u0 = 8 m/s: strong enough to reach the floor
    const std::unique_ptr<TZone> zone =
        RunJet(source, 1, 3, TJetFlow::RightOnly, TMoveDirection::XIncreases);
    const TZoneList& secondary = zone->GetSecZone1();
    ASSERT_GE(secondary.size(), 1u);
    EXPECT_EQ(secondary[0]->GetZoneType(), TMoveDirection::YDecreases);
    EXPECT_EQ(secondary[0]->GetOrigin(), (TZonePoint{10, 3}));
    if (secondary.size() > 1) {
        EXPECT_EQ(secondary[1]->GetZoneType(), TMoveDirection::XDecreases);
        EXPECT_NEAR(secondary[1]->GetOrigin().Y, 0, 1e-9);
    }
    EXPECT_LE(secondary.size(), 2u); // the end rule of a wall jet
}
