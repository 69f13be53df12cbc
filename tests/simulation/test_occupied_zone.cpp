#include "simulation/OccupiedZone.h"
#include "simulation/ResidualData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double RoomTemp = 24;

// A zone 1 m across and 1.8 m high: columns at 0.05, 0.15 ... 0.95 m, four heights.
const TZoneRect Zone{{0, 0}, {1.0, 1.8}};

bool Near(double A, double B)
{
    return std::abs(A - B) < 1e-9;
}

struct TComfortCase
{
    double AirTemp;
    double Speed;
    bool Comfortable;
};

TEST(OccupiedZone, JudgesEachPointByTheEffectiveDraftTemperature)
{
    // θ = (t - 24) - 7.66 (v - 0.15): comfortable within -1.7..1.1 K below 0.35 m/s.
    const TComfortCase Cases[] = {
        {24, 0.15, true},     // θ = 0
        {25.09, 0.15, true},  // θ = 1.09
        {25.11, 0.15, false}, // θ = 1.11
        {22.31, 0.15, true},  // θ = -1.69
        {22.29, 0.15, false}, // θ = -1.71
        {24, 0.34, true},     // θ = -1.4554
        {26, 0.36, false},    // θ = 0.3914 but too fast
        {24, 0.05, true},     // θ = 0.766
        {25, 0.05, false},    // θ = 1.766
    };
    for (const TComfortCase& c : Cases)
        EXPECT_EQ(OccupiedZone::IsComfortable(c.AirTemp, c.Speed, RoomTemp), c.Comfortable)
            << c.AirTemp << " °C " << c.Speed << " m/s";
    EXPECT_NEAR(OccupiedZone::EffectiveDraftTemp(22, 0.4, RoomTemp), -2 - 7.66 * 0.25, 1e-12);
}

TEST(OccupiedZone, SamplesEveryTenthOfAMetreAtTheComfortHeights)
{
    const std::vector<double> columns = OccupiedZone::Columns(0.5, 1.5);
    ASSERT_EQ(columns.size(), 10u);
    EXPECT_NEAR(columns.front(), 0.55, 1e-12);
    EXPECT_NEAR(columns.back(), 1.45, 1e-12);
    EXPECT_TRUE(OccupiedZone::Columns(1, 1).empty());

    int calls = 0;
    const auto still = [&](const TZonePoint&) {
        ++calls;
        return std::optional<TAirSample>(TAirSample{0.05, RoomTemp});
    };
    EXPECT_EQ(OccupiedZone::Evaluate(Zone, still, RoomTemp, 20).SampleCount, 40);
    // A comfort zone 1.2 m high has no standing head height.
    EXPECT_EQ(OccupiedZone::Evaluate({{0, 0}, {1.0, 1.2}}, still, RoomTemp, 20).SampleCount, 30);
    EXPECT_EQ(calls, 70);
}

TEST(OccupiedZone, AdpiIsTheShareOfComfortablePoints)
{
    // Three of ten columns (x > 0.7) at 0.4 m/s and 22 °C: θ = -3.915 K, not comfortable;
    // the rest at 0.1 m/s and 24 °C: θ = 0.383 K.
    const auto air = [](const TZonePoint& P) {
        return std::optional<TAirSample>(P.X > 0.7 ? TAirSample{0.4, 22}
                                                   : TAirSample{0.1, RoomTemp});
    };
    const TOccupiedZoneResult result = OccupiedZone::Evaluate(Zone, air, RoomTemp, 20);
    EXPECT_EQ(result.SampleCount, 40);
    EXPECT_NEAR(result.ADPI, 70, 1e-9);
}

TEST(OccupiedZone, FindsTheWorstDraughtAndTheShareAboveTheLimit)
{
    // Everywhere 0.1 m/s at 24 °C: DR = 10 * 0.05^0.62 * 4.62 = 7.21 %.
    // At (0.35, 0.6): 0.3 m/s at 22 °C, DR = 12 * 0.25^0.62 * 7.58 = 38.51 %.
    // At (0.85, 1.1): 0.25 m/s at 22 °C, DR = 12 * 0.2^0.62 * 6.84 = 30.26 %.
    const auto air = [](const TZonePoint& P) {
        if (Near(P.X, 0.35) && Near(P.Y, 0.6))
            return std::optional<TAirSample>(TAirSample{0.3, 22});
        if (Near(P.X, 0.85) && Near(P.Y, 1.1))
            return std::optional<TAirSample>(TAirSample{0.25, 22});
        return std::optional<TAirSample>(TAirSample{0.1, RoomTemp});
    };
    const TOccupiedZoneResult result = OccupiedZone::Evaluate(Zone, air, RoomTemp, 20);
    EXPECT_NEAR(result.MaxDraughtRate, 38.51, 0.01);
    EXPECT_NEAR(result.MaxDraughtPoint.X, 0.35, 1e-9);
    EXPECT_NEAR(result.MaxDraughtPoint.Y, 0.6, 1e-9);
    EXPECT_NEAR(result.ShareAboveLimit, 5, 1e-9); // 2 of 40 above 20 %
    EXPECT_NEAR(OccupiedZone::Evaluate(Zone, air, RoomTemp, 35).ShareAboveLimit, 2.5, 1e-9);
    EXPECT_NEAR(OccupiedZone::Evaluate(Zone, air, RoomTemp, 5).ShareAboveLimit, 100, 1e-9);
}

TEST(OccupiedZone, VerticalDifferenceIsTheLargestBetweenAnklesAndHead)
{
    // t = 22 + 2 h rises 2 K from 0.1 to 1.1 m; at x = 0.55, t = 21 + 4 h rises 4 K.
    const auto air = [](const TZonePoint& P) {
        const double temp = Near(P.X, 0.55) ? 21 + 4 * P.Y : 22 + 2 * P.Y;
        return std::optional<TAirSample>(TAirSample{0.1, temp});
    };
    const TOccupiedZoneResult result = OccupiedZone::Evaluate(Zone, air, RoomTemp, 20);
    EXPECT_NEAR(result.VerticalTempDiff, 4, 1e-9);
    EXPECT_NEAR(result.VerticalDiffX, 0.55, 1e-9);
    // Colder at the head counts with its sign.
    const auto inverted = [](const TZonePoint& P) {
        return std::optional<TAirSample>(TAirSample{0.1, 26 - 3 * P.Y});
    };
    EXPECT_NEAR(OccupiedZone::Evaluate(Zone, inverted, RoomTemp, 20).VerticalTempDiff, -3, 1e-9);
}

TEST(OccupiedZone, ReadsASimulationsResidualField)
{
    // Still air at the room temperature: no draught, every point comfortable.
    TResidualData residual({{0.5, 0}, {2.5, 1.8}}, RoomTemp);
    TOccupiedZoneResult result = OccupiedZone::Evaluate(residual, RoomTemp, 20);
    EXPECT_EQ(result.SampleCount, 80);
    EXPECT_EQ(result.MaxDraughtRate, 0);
    EXPECT_NEAR(result.ADPI, 100, 1e-9);

    // A patch of jet around (1.05, 0.6) at 0.45 m/s and 21 °C:
    // DR = 13 * 0.4^0.62 * 9.8 = 72.19 % at one of the 80 points.
    for (double x = 1.0; x <= 1.1; x += 0.005)
        for (double y = 0.55; y <= 0.65; y += 0.005)
            residual.SetData({x, y}, 0.45, 21);
    result = OccupiedZone::Evaluate(residual, RoomTemp, 20);
    EXPECT_NEAR(result.MaxDraughtRate, 72.19, 0.01);
    EXPECT_NEAR(result.MaxDraughtPoint.X, 1.05, 1e-9);
    EXPECT_NEAR(result.MaxDraughtPoint.Y, 0.6, 1e-9);
    EXPECT_NEAR(result.ShareAboveLimit, 1.25, 1e-9);
    EXPECT_NEAR(result.ADPI, 100 * 79.0 / 80, 1e-9);
    EXPECT_FALSE(residual.AirAt({0.4, 0.6}));
    EXPECT_FALSE(residual.AirAt({1.0, 1.8}));
}

} // namespace
