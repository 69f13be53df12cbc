/*
 * Tests of the room compliance report: a single check passes at its limit and fails just past it,
 * each check of the demo office follows the design limit tied to it, the kitchen's velocity planes
 * decide the worst draught rate, a shown plane gives only the checks it can tell, and every check
 * key has a translated caption. Tests that change the office's limits or jet temperature read the
 * old value first and set it back at the end, so later tests see the room as it was.
 */
#include "../common/DemoRooms.h"

#include "foundation/Translation.h"
#include "room/Room.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/RoomCompliance.h"

namespace {

using DemoCompliance = TDemoRooms;

// AtMost passes for a value up to its limit and AtLeast for a value down to it. The braced form
// passes inside its closed range: 5 in 5 to 45 passes, while 4.99 and 45.01 fail.
TEST(ComplianceCheck, PassesAtItsLimitAndFailsBeyond)
{
    EXPECT_TRUE(TComplianceCheck::AtMost("x", 35, 35).Passed());
    EXPECT_FALSE(TComplianceCheck::AtMost("x", 35.01, 35).Passed());
    EXPECT_TRUE(TComplianceCheck::AtLeast("x", 80, 80).Passed());
    EXPECT_FALSE(TComplianceCheck::AtLeast("x", 79.99, 80).Passed());
    const TComplianceCheck range{"x", 5, 5.0, 45.0};
    EXPECT_TRUE(range.Passed());
    EXPECT_FALSE((TComplianceCheck{"x", 4.99, 5.0, 45.0}).Passed());
    EXPECT_FALSE((TComplianceCheck{"x", 45.01, 5.0, 45.0}).Passed());
}

// Ties a check key to the member of TDesignLimits that judges it, so one loop can tighten any
// limit.
struct TLimitCase
{
    const char* Key;
    // Pointer to member: the loop writes the limit with limits.*Limit.
    double TDesignLimits::*Limit;
    // True for a lower bound, where the stricter limit lies above the value instead of below it.
    bool AtLeast;
};

// Each check of a room judged by its own limit: set to the value the room has it passes,
// a little stricter it fails.
TEST_F(DemoCompliance, EachCheckFollowsItsLimit)
{
    // Several keys share one limit, such as both sound powers with MaxNoiseRate and all three
    // draught-rate checks with MaxDraughtRate, so each key is tried on its own.
    const TLimitCase cases[] = {
        {"soundPowerSupply", &TDesignLimits::MaxNoiseRate, false},
        {"soundPowerExhaust", &TDesignLimits::MaxNoiseRate, false},
        {"faceVelocitySupply", &TDesignLimits::MaxSupplyFaceVelocity, false},
        {"faceVelocityExhaust", &TDesignLimits::MaxExhaustFaceVelocity, false},
        {"pressureDropSupply", &TDesignLimits::MaxPressureDrop, false},
        {"pressureDropExhaust", &TDesignLimits::MaxPressureDrop, false},
        {"soundPressure", &TDesignLimits::MaxSoundPressure, false},
        {"maxDraughtRateSummer", &TDesignLimits::MaxDraughtRate, false},
        {"maxDraughtRateWinter", &TDesignLimits::MaxDraughtRate, false},
        {"draughtRateAtFigureSummer", &TDesignLimits::MaxDraughtRate, false},
        {"adpiSummer", &TDesignLimits::MinADPI, true},
    };
    // The office: every one of these checks has a value above 0, which a stricter limit
    // can fail.
    Cls_Room& room = Room("Office");
    const TDesignLimits original = room.GetDesignLimits();
    // This first report gives each check's value, which the limit is then set to.
    const TRoomCompliance first = RoomCompliance::Check(room);
    for (const TLimitCase& c : cases) {
        SCOPED_TRACE(c.Key);
        const TComplianceCheck* check = first.Find(c.Key);
        ASSERT_NE(check, nullptr);
        TDesignLimits limits = original;
        // The limit equals the value, so the check sits exactly on its bound and must pass.
        limits.*c.Limit = check->Value;
        room.SetDesignLimits(limits);
        const TRoomCompliance atLimitCompliance = RoomCompliance::Check(room);
        const TComplianceCheck* atLimit = atLimitCompliance.Find(c.Key);
        ASSERT_NE(atLimit, nullptr);
        EXPECT_TRUE(atLimit->Passed()) << atLimit->Value;
        // 0.01 stricter: an ADPI of 85 would meet a minimum of 85.01 and fail, and a maximum goes
        // 0.01 below the value.
        limits.*c.Limit = check->Value + (c.AtLeast ? 0.01 : -0.01);
        room.SetDesignLimits(limits);
        EXPECT_FALSE(RoomCompliance::Check(room).Find(c.Key)->Passed());
    }
    room.SetDesignLimits(original);
}

// The summer jet temperature is judged against a range whose ends, 5 and 45 °C, pass while 4.9 and
// 45.1 °C fail.
TEST_F(DemoCompliance, JetTemperaturesStayWithinTheRoomsLimits)
{
    Cls_Room& room = Room("Office");
    const double summer = room.GetJetSummerTemp();
    for (const auto& [temp, passed] : {std::pair{5.0, true}, std::pair{4.9, false},
                                       std::pair{45.0, true}, std::pair{45.1, false}}) {
        room.SetJetSummerTemp(temp);
        const TRoomCompliance result = RoomCompliance::Check(room);
        ASSERT_NE(result.Find("jetTemperatureSummer"), nullptr);
        EXPECT_EQ(result.Find("jetTemperatureSummer")->Passed(), passed) << temp;
    }
    room.SetJetSummerTemp(summer);
}

TEST_F(DemoCompliance, JudgesTheWholeOccupiedZoneOfEachVelocityPlane)
{
    Cls_Room& room = Room("Kitchen");
    const TRoomCompliance result = RoomCompliance::Check(room);
    ASSERT_FALSE(result.Planes.empty());
    double worst = 0;
    for (const TPlaneComfort& plane : result.Planes) {
        // Each plane must have sampled its zone, or its maxima would say nothing.
        EXPECT_GT(plane.Zone.SampleCount, 0);
        if (plane.ForSummer)
            worst = std::max(worst, plane.Zone.MaxDraughtRate);
        // The figure stands in the zone: its mean cannot exceed the zone's worst point.
        EXPECT_LE(plane.FigureDR, plane.Zone.MaxDraughtRate + 1e-9);
    }
    // Compared exactly: the summer check is expected to take the largest summer plane maximum as
    // it stands.
    EXPECT_EQ(result.Find("maxDraughtRateSummer")->Value, worst);
    // The room passes only when every one of its checks passes.
    EXPECT_EQ(result.Passed(), std::ranges::all_of(result.Checks, &TComplianceCheck::Passed));
}

TEST_F(DemoCompliance, APlaneShownGivesTheChecksItCanTell)
{
    // The hall simulates in one plane: its summer velocity plane alone decides the season.
    Cls_Room& room = Room("Hall");
    // The full report, with every plane, is the reference for the checks of one shown plane.
    const TRoomCompliance full = RoomCompliance::Check(room);
    TPlaneSimulation summer(room, *room.FindSimSetting(3, true, true));
    // Run finishes the plane before CheckShown reads its results.
    summer.Run();
    const TRoomCompliance shown = RoomCompliance::CheckShown(room, summer);
    // Each check the plane can tell must have the same value as in the full report.
    for (const TComplianceCheck& check : shown.Checks) {
        SCOPED_TRACE(check.Key.toStdString());
        const TComplianceCheck* same = full.Find(check.Key);
        ASSERT_NE(same, nullptr);
        EXPECT_DOUBLE_EQ(check.Value, same->Value);
    }
    for (const char* key : {"soundPowerSupply", "throw", "maxDraughtRateSummer", "adpiSummer"})
        EXPECT_NE(shown.Find(key), nullptr) << key;
    // A summer plane gives no winter draught-rate check.
    EXPECT_EQ(shown.Find("maxDraughtRateWinter"), nullptr);

    // A temperature plane tells nothing of the air's speed.
    TPlaneSimulation temperatures(room, *room.FindSimSetting(3, false, false));
    temperatures.Run();
    const TRoomCompliance fromTemperatures = RoomCompliance::CheckShown(room, temperatures);
    EXPECT_EQ(fromTemperatures.Find("throw"), nullptr);
    EXPECT_EQ(fromTemperatures.Find("maxDraughtRateWinter"), nullptr);
    // The winter jet temperature is still judged, but with no speeds there is no throw, no draught
    // rate and no plane comfort.
    EXPECT_NE(fromTemperatures.Find("jetTemperatureWinter"), nullptr);
    EXPECT_TRUE(fromTemperatures.Planes.empty());
}

TEST(ComplianceMeaning, EveryCheckHasACaptionInTheDictionary)
{
    // The caption must differ from its key, and TermFor must give it a text that is neither empty
    // nor the caption itself.
    for (const char* key :
         {"soundPowerSupply", "soundPowerExhaust", "faceVelocitySupply", "faceVelocityExhaust",
          "pressureDropSupply", "pressureDropExhaust", "jetTemperatureSummer",
          "jetTemperatureWinter", "throw", "soundPressure", "maxDraughtRateSummer",
          "maxDraughtRateWinter", "draughtRateAtFigureSummer", "draughtRateAtFigureWinter",
          "adpiSummer"}) {
        const QString caption = RoomCompliance::Meaning(QString::fromLatin1(key)).Caption;
        EXPECT_NE(caption, QString::fromLatin1(key));
        EXPECT_FALSE(TTranslation::TermFor(caption, 1, 2).isEmpty()) << key;
        EXPECT_NE(TTranslation::TermFor(caption, 1, 2), caption) << key;
    }
}

} // namespace
