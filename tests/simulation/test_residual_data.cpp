#include "simulation/HumanFigure.h"
#include "simulation/ResidualData.h"

#include <gtest/gtest.h>

#include <cmath>

// Grid sizes by hand: nx = round(width / 0.02), ny = round(height / 0.02); up to 90000
// steps the scale is 1, above it 300 / √(nx ny) and both counts are scaled and rounded.

TEST(ResidualGrid, SizeAndScaleFollowTheComfortZone)
{
    struct TCase
    {
        double Width;
        double Height;
        double Scale;
        int CellsX;
        int CellsY;
    };
    const double large = 300 / std::sqrt(1000.0 * 500.0); // 0.42426
    for (const TCase& c : {TCase{4, 1.8, 1, 201, 91}, TCase{12, 1.8, 1, 601, 91},
                           TCase{20, 10, large, 425, 213}, TCase{0, 1.8, 1, 1, 91}}) {
        SCOPED_TRACE(c.Width);
        const TResidualData grid({{1, 0}, {1 + c.Width, c.Height}}, 22);
        EXPECT_NEAR(grid.GetScale(), c.Scale, 1e-12);
        EXPECT_EQ(grid.GetCellsX(), c.CellsX);
        EXPECT_EQ(grid.GetCellsY(), c.CellsY);
        EXPECT_NEAR(grid.GetStep(), 0.02 / c.Scale, 1e-12);
    }
}

TEST(ResidualGrid, NewCellsHoldStillAirAtRoomTemperature)
{
    const TResidualData grid({{0, 0}, {1, 1}}, 22);
    EXPECT_DOUBLE_EQ(grid.GetSpeed(10, 10), 0.05);
    EXPECT_DOUBLE_EQ(grid.GetTemp(10, 10), 22);
    EXPECT_FALSE(grid.IsSimulPoint(10, 10));
    EXPECT_DOUBLE_EQ(grid.GetAvgResidualSpeed(), 0.05);
}

TEST(ResidualGrid, KeepsTheFasterSampleOfACell)
{
    TResidualData grid({{1, 0}, {5, 1.8}}, 22);
    grid.SetData({2.011, 0.505}, 0.4, 20);
    grid.SetData({2.019, 0.519}, 0.3, 18); // same cell (50, 25), slower: ignored
    EXPECT_DOUBLE_EQ(grid.GetSpeed(50, 25), 0.4);
    EXPECT_DOUBLE_EQ(grid.GetTemp(50, 25), 20);
    EXPECT_TRUE(grid.IsSimulPoint(50, 25));
    grid.SetData({2.015, 0.51}, 0.6, 19);
    EXPECT_DOUBLE_EQ(grid.GetSpeed(50, 25), 0.6);
    EXPECT_DOUBLE_EQ(grid.GetTemp(50, 25), 19);
}

TEST(ResidualGrid, IgnoresSamplesOutsideTheZoneAndAtItsEdges)
{
    TResidualData grid({{1, 0}, {5, 1.8}}, 22);
    for (const TZonePoint& point :
         {TZonePoint{1, 0.5}, TZonePoint{5, 0.5}, TZonePoint{3, 1.8}, TZonePoint{3, -0.01},
          TZonePoint{0.5, 0.5}, TZonePoint{std::nan(""), 0.5}})
        grid.SetData(point, 1.0, 30);
    // The last column and row are reachable: the index guard holds them to the grid.
    grid.SetData({4.9999, 1.7999}, 0.7, 21);
    EXPECT_DOUBLE_EQ(grid.GetSpeed(199, 89), 0.7);
    double sum = 0;
    for (int i = 0; i < grid.GetCellsX(); ++i)
        for (int j = 0; j < grid.GetCellsY(); ++j)
            sum += grid.GetSpeed(i, j);
    EXPECT_NEAR(sum, 0.05 * (201 * 91 - 1) + 0.7, 1e-9);
}

TEST(ResidualGrid, ContourPointOnTheFarEdgeStaysOnTheGrid)
{
    // 19.0898 m x 10 m: nx = round(954.49) = 954, scale = 300 / √(954 * 500) = 0.43436,
    // 415 columns after scaling (round(414.39) = 414, +1). The far edge itself lies at
    // round(954.49 * 0.43436) = round(414.60) = 415, one beyond the last column: it is
    // held to column 414.
    TResidualData grid({{0, 0}, {19.0898, 10}}, 22);
    ASSERT_EQ(grid.GetCellsX(), 415);
    grid.InitSpeedData({19.0898, 10}, {19.0, 9.9}, 0.3);
    EXPECT_DOUBLE_EQ(grid.GetSpeed(414, grid.GetCellsY() - 1), 0.3);
}

TEST(ResidualGrid, ContourSpeedSpreadsInItsColumnTowardsTheCentre)
{
    TResidualData grid({{0, 0}, {2, 1.8}}, 22);
    grid.SetData({1.005, 0.505}, 0.8, 20); // a jet value in the column: stays
    grid.InitSpeedData({1.0, 0.2}, {1.3, 0.6}, 0.3);
    for (int row = 10; row <= 30; ++row) {
        SCOPED_TRACE(row);
        EXPECT_DOUBLE_EQ(grid.GetSpeed(50, row), row == 25 ? 0.8 : 0.3);
    }
    EXPECT_DOUBLE_EQ(grid.GetSpeed(50, 9), 0.05);
    EXPECT_DOUBLE_EQ(grid.GetSpeed(50, 31), 0.05);
    EXPECT_DOUBLE_EQ(grid.GetSpeed(65, 30), 0.05);
}

TEST(ResidualGrid, RelaxationFillsTheGapsBetweenJetValues)
{
    // A 0.1 m x 0.045 m zone: 6 x 3 cells. Column 0 held at 1 m/s and 20 °C, column 4 at
    // 0.2 m/s and 24 °C by jets; after 150 Gauss-Seidel sweeps the cells between are the
    // solution of Laplace's equation with those ends and no flow through the top and
    // bottom: linear in x, 1 - 0.2 i and 20 + i.
    TResidualData grid({{0, 0}, {0.1, 0.045}}, 22);
    ASSERT_EQ(grid.GetCellsX(), 6);
    ASSERT_EQ(grid.GetCellsY(), 3);
    for (int j = 0; j < 3; ++j) {
        grid.SetData({0.001, 0.001 + 0.02 * j}, 1.0, 20);
        grid.SetData({0.099, 0.001 + 0.02 * j}, 0.2, 24);
    }
    // 0.099 lies in cell 4; cell 5, at the zone's far edge, has no jet value and follows it.
    grid.Distribute();
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        for (int i = 0; i <= 4; ++i) {
            EXPECT_NEAR(grid.GetSpeed(i, j), 1 - 0.2 * i, 1e-6);
            EXPECT_NEAR(grid.GetTemp(i, j), 20 + 1.0 * i, 1e-6);
        }
        EXPECT_NEAR(grid.GetSpeed(5, j), 0.2, 1e-6);
    }
    EXPECT_NEAR(grid.GetAvgResidualSpeed(), (3 * (1 + 0.8 + 0.6 + 0.4 + 0.2 + 0.2)) / 18, 1e-6);
}

TEST(ResidualGrid, FigureReadsTheCellsAtItsPoints)
{
    TResidualData grid({{1, 0}, {5, 1.8}}, 22);
    grid.SetData({2.505, 1.005}, 0.3, 23.5);
    THumanFigure human;
    human.SetHumanPoints({{{0.505, 1.0},
                           {0.3, 0.5},
                           THumanFigure::UnusedPoint,
                           THumanFigure::UnusedPoint,
                           {9, 1.0}}});
    human.SetSimOffset(2.0);
    grid.SetHumanPoints(human);
    const TIntersections& points = human.GetSimResults();
    EXPECT_DOUBLE_EQ(points[0].SpeedAtPoint, 0.3);
    EXPECT_DOUBLE_EQ(points[0].TempAtPoint, 23.5);
    EXPECT_DOUBLE_EQ(points[1].SpeedAtPoint, 0.05);
    EXPECT_DOUBLE_EQ(points[1].TempAtPoint, 22);
    EXPECT_DOUBLE_EQ(points[2].SpeedAtPoint, 0); // unused
    EXPECT_DOUBLE_EQ(points[4].SpeedAtPoint, 0); // outside the zone
}
