/*
 * Tests two steps of TSimRun: SetupContourTemps turns a room temperature, a supply temperature and
 * four offsets into the temperatures of the contours, and the static RemoveMultipleSpeedData thins
 * a probe list so that one probe of each duplicate is left.
 */
#include "simulation/SimRun.h"

#include <gtest/gtest.h>

// Contour temperatures of a temperature picture: Δ <= 0 gives 0; a warm jet min(r + Δ, j),
// a cold jet max(r - Δ, j).
TEST(ContourTemps, LieBetweenRoomAndSupplyTemperature)
{
    TSimRun run;
    // A cold jet, 26 °C room and 16 °C supply: max(26 - 6, 16) = 20, then 21, 23 and 24.
    run.SetupContourTemps(26, 16, {6, 5, 3, 2});
    EXPECT_EQ(run.GetContourTemps(), (std::array<double, 4>{20, 21, 23, 24}));
    // 26 - 12 = 14 is held to the supply's 16; offsets of 0 and -1 give 0; 26 - 10 = 16 lands on
    // the supply itself.
    run.SetupContourTemps(26, 16, {12, 0, -1, 10});
    EXPECT_EQ(run.GetContourTemps(), (std::array<double, 4>{16, 0, 0, 16}));
    // A warm jet: 20 + 6 = 26, 25, 23, and 20 + 12 = 32 held to the supply's 30.
    run.SetupContourTemps(20, 30, {6, 5, 3, 12});
    EXPECT_EQ(run.GetContourTemps(), (std::array<double, 4>{26, 25, 23, 30}));
}

TEST(RemoveMultipleSpeedData, KeepsOneOfEachDuplicate)
{
    // The zone pointer stays null, since the cases differ only in their other fields.
    const TZone* zone = nullptr;
    struct TCase
    {
        const char* Name;
        TSpeedDataList Probes;
        std::vector<int> KeptTypes;
        std::vector<double> KeptSpeeds;
    };
    // Entries 0.05 m apart count as duplicates, while ones 0.2 m apart do not; with three alike
    // the fastest, 0.35, is kept.
    const std::vector<TCase> cases{
        {"same type and label 0.05 m apart: the faster stays",
         {{1, zone, 0, 0.3, 20, {1, 1}}, {1, zone, 0, 0.4, 20, {1.05, 1}}},
         {1},
         {0.4}},
        {"the earlier one when faster",
         {{1, zone, 0, 0.5, 20, {1, 1}}, {1, zone, 0, 0.4, 20, {1.05, 1}}},
         {1},
         {0.5}},
        {"different labels both stay",
         {{1, zone, 0, 0.3, 20, {1, 1}}, {1, zone, 1, 0.4, 20, {1.05, 1}}},
         {1, 1},
         {0.3, 0.4}},
        {"an exhaust pass at an exhaust probe goes",
         {{6, zone, 1, 0.3, 20, {1, 1}}, {8, zone, 1, 0.9, 0, {1, 1}}},
         {6},
         {0.3}},
        {"also when it came first",
         {{7, zone, 1, 0.9, 0, {1, 1}}, {6, zone, 1, 0.3, 20, {1, 1}}},
         {6},
         {0.3}},
        {"a comfort entry near a wall-jet probe goes",
         {{0, zone, 0, 0.2, 20, {1, 1}}, {3, zone, 2, 0.9, 20, {1.25, 1.02}}},
         {0},
         {0.2}},
        {"far apart both stay",
         {{1, zone, 0, 0.3, 20, {1, 1}}, {1, zone, 0, 0.4, 20, {1.2, 1}}},
         {1, 1},
         {0.3, 0.4}},
        {"three alike leave one",
         {{2, zone, 1, 0.3, 20, {1, 1}},
          {2, zone, 1, 0.35, 20, {1.02, 1}},
          {2, zone, 1, 0.2, 20, {1.04, 1.01}}},
         {2},
         {0.35}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Copied, because RemoveMultipleSpeedData changes the list in place.
        TSpeedDataList probes = c.Probes;
        TSimRun::RemoveMultipleSpeedData(probes);
        // The survivors must keep their order, and each must have the expected type and speed.
        ASSERT_EQ(probes.size(), c.KeptTypes.size());
        for (std::size_t i = 0; i < probes.size(); ++i) {
            EXPECT_EQ(probes[i].SpeedType, c.KeptTypes[i]);
            EXPECT_DOUBLE_EQ(probes[i].SpeedAtPoint, c.KeptSpeeds[i]);
        }
    }
}
