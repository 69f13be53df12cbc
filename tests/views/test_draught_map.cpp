#include "simulation/DraughtRate.h"
#include "simulation/ResidualData.h"
#include "views/DraughtMap.h"

#include <gtest/gtest.h>

namespace {

TEST(DraughtMap, ColoursRunFromGreenThroughYellowAtTheLimitToRed)
{
    EXPECT_EQ(DraughtMap::RateColor(0, 20), qRgb(40, 170, 60));
    EXPECT_EQ(DraughtMap::RateColor(20, 20), qRgb(240, 220, 40));
    EXPECT_EQ(DraughtMap::RateColor(40, 20), qRgb(210, 30, 30));
    EXPECT_EQ(DraughtMap::RateColor(90, 20), DraughtMap::RateColor(40, 20));
}

TEST(DraughtMap, ShowsTheZoneByDraughtRateWithTheLimitsContour)
{
    // A zone 2 m x 1 m drawn at 100 pixels a metre; a jet patch at 0.45 m/s and 21 °C
    // (DR 72 %) from x = 1.0 to 1.4 m and 0.2 to 0.6 m high, still air elsewhere.
    TResidualData residual({{0, 0}, {2, 1}}, 24);
    for (double x = 1.0; x < 1.4; x += 0.005)
        for (double y = 0.2; y < 0.6; y += 0.005)
            residual.SetData({x, y}, 0.45, 21);
    ASSERT_GT(DraughtRate::Calc(21, 0.45), 40);
    const QImage map = DraughtMap::Draw(residual, 20, {200, 100});
    ASSERT_EQ(map.size(), QSize(200, 100));
    EXPECT_EQ(map.pixel(120, 55), DraughtMap::RateColor(100, 20)) << "inside the jet";
    EXPECT_EQ(map.pixel(40, 40), DraughtMap::RateColor(0, 20)) << "still air";
    int contour = 0;
    for (int x = 90; x < 150; ++x)
        contour += map.pixel(x, 60) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GE(contour, 2) << "the limit's edge on both sides of the jet";
}

} // namespace
