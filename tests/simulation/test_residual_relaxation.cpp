#include "../common/DemoRooms.h"

#include "room/SimSetting.h"
#include "simulation/DiagonalGrid.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/ResidualData.h"
#include "simulation/ResidualRelaxation.h"
#include "simulation/RoomSimulations.h"
#include "VelocityPlanes.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// The relaxation of the residual grid measured against the plain Gauss-Seidel sweeps it
// replaces: every cell, and what the figure reads, within 1 %.

namespace {

// A residual grid as plain arrays, x-major like the grid's cells.
struct TPlainGrid
{
    int CellsX = 0;
    int CellsY = 0;
    std::vector<double> Speed;
    std::vector<double> Temp;
    std::vector<char> Fixed;

    std::size_t At(int I, int J) const { return static_cast<std::size_t>(I) * CellsY + J; }
};

TPlainGrid ReadGrid(const TResidualData& Grid)
{
    TPlainGrid plain{Grid.GetCellsX(), Grid.GetCellsY(), {}, {}, {}};
    for (int i = 0; i < plain.CellsX; ++i)
        for (int j = 0; j < plain.CellsY; ++j) {
            plain.Speed.push_back(Grid.GetSpeed(i, j));
            plain.Temp.push_back(Grid.GetTemp(i, j));
            plain.Fixed.push_back(Grid.IsSimulPoint(i, j) ? 1 : 0);
        }
    return plain;
}

// The plain grid relaxed by the relaxation under test.
TPlainGrid Relaxed(const TPlainGrid& Grid, int Sweeps)
{
    TDiagonalGrid diagonal(Grid.CellsX, Grid.CellsY, 0, 0);
    for (int i = 0; i < Grid.CellsX; ++i)
        for (int j = 0; j < Grid.CellsY; ++j) {
            diagonal.SetSpeed(i, j, Grid.Speed[Grid.At(i, j)]);
            diagonal.SetTemp(i, j, Grid.Temp[Grid.At(i, j)]);
        }
    diagonal.SetFixed(Grid.Fixed.data());
    ResidualRelaxation::Relax(diagonal, Sweeps);
    TPlainGrid relaxed = Grid;
    for (int i = 0; i < Grid.CellsX; ++i)
        for (int j = 0; j < Grid.CellsY; ++j) {
            relaxed.Speed[Grid.At(i, j)] = diagonal.GetSpeed(i, j);
            relaxed.Temp[Grid.At(i, j)] = diagonal.GetTemp(i, j);
        }
    return relaxed;
}

// The reference: a copy of the relaxation as it was before it went by diagonals, plain sweeps
// cell after cell in the grid's order, each free cell taking the mean of its existing
// neighbours with the values of its sweep so far.
void ReferenceSweeps(TPlainGrid& Grid, int Sweeps)
{
    const int nx = Grid.CellsX;
    const int ny = Grid.CellsY;
    constexpr double Share[] = {0, 1, 1.0 / 2, 1.0 / 3, 1.0 / 4};
    for (int sweep = 0; sweep < Sweeps; ++sweep)
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                if (Grid.Fixed[Grid.At(i, j)])
                    continue;
                double speedSum = 0;
                double tempSum = 0;
                int count = 0;
                const auto add = [&](int I, int J) {
                    speedSum += Grid.Speed[Grid.At(I, J)];
                    tempSum += Grid.Temp[Grid.At(I, J)];
                    ++count;
                };
                if (i > 0)
                    add(i - 1, j);
                if (i + 1 < nx)
                    add(i + 1, j);
                if (j > 0)
                    add(i, j - 1);
                if (j + 1 < ny)
                    add(i, j + 1);
                if (count > 0) {
                    Grid.Speed[Grid.At(i, j)] = speedSum * Share[count];
                    Grid.Temp[Grid.At(i, j)] = tempSum * Share[count];
                }
            }
}

// Differences relative to the reference value, but to at least a floor: still air
// (0.05 m/s, the least any cell holds and the least the draught rate counts) for speeds,
// 1 °C for temperatures (which may lie near 0 °C) and 1 % for draught rates (0 in still air).
constexpr double Tolerance = 0.01;
constexpr double SpeedFloor = TResidualData::StillAir;
constexpr double TempFloor = 1;
constexpr double DraughtFloor = 1;

double RelativeDifference(double Value, double Reference, double Floor)
{
    return std::abs(Value - Reference) / std::max(std::abs(Reference), Floor);
}

// The largest difference over the cells, with the cell where it lies.
struct TWorstCell
{
    double Difference = 0;
    std::string Where;
};

TWorstCell CompareGrids(const TPlainGrid& Relaxed, const TPlainGrid& Reference)
{
    TWorstCell worst;
    for (int i = 0; i < Reference.CellsX; ++i)
        for (int j = 0; j < Reference.CellsY; ++j) {
            const std::size_t at = Reference.At(i, j);
            for (const auto& [value, reference, floor, name] :
                 {std::tuple{Relaxed.Speed[at], Reference.Speed[at], SpeedFloor, "speed"},
                  std::tuple{Relaxed.Temp[at], Reference.Temp[at], TempFloor, "temperature"}}) {
                const double difference = RelativeDifference(value, reference, floor);
                if (!(difference <= worst.Difference)) {
                    std::ostringstream where;
                    where << name << " of cell (" << i << ", " << j << "): " << value << " against "
                          << reference;
                    worst = {difference, where.str()};
                }
            }
        }
    return worst;
}

// A grid with jet values in about one cell of Share and speeds spread into others, as the
// jets leave it; the same numbers for the same seed.
TPlainGrid RandomGrid(int CellsX, int CellsY, double Share, unsigned Seed)
{
    std::mt19937 random(Seed);
    std::uniform_real_distribution<double> unit(0, 1);
    TPlainGrid grid{CellsX, CellsY, {}, {}, {}};
    for (int cell = 0; cell < CellsX * CellsY; ++cell) {
        const bool fixed = unit(random) < Share;
        const bool spread = !fixed && unit(random) < Share;
        grid.Fixed.push_back(fixed ? 1 : 0);
        grid.Speed.push_back(fixed || spread ? 0.05 + 2 * unit(random) : 0.05);
        grid.Temp.push_back(fixed ? 14 + 14 * unit(random) : 22);
    }
    return grid;
}

struct TShape
{
    int CellsX;
    int CellsY;
};

// Lines, squares and grids longer either way (the relaxation runs along the shorter side),
// down to one cell and up to several blocks of sweeps.
TEST(ResidualRelaxation, GridsOfEveryShapeRelaxAsThePlainSweeps)
{
    const TShape shapes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2},   {2, 7},   {7, 2},
                             {8, 3}, {3, 8}, {5, 5}, {37, 11}, {11, 37}, {64, 64}};
    for (const TShape& shape : shapes) {
        for (const int sweeps : {1, 7, 10, 23, 150}) {
            const TPlainGrid start =
                RandomGrid(shape.CellsX, shape.CellsY, 0.1, shape.CellsX * 131 + shape.CellsY);
            TPlainGrid reference = start;
            ReferenceSweeps(reference, sweeps);
            SCOPED_TRACE(testing::Message()
                         << shape.CellsX << " x " << shape.CellsY << ", " << sweeps << " sweeps");
            const TPlainGrid relaxed = Relaxed(start, sweeps);
            const TWorstCell worst = CompareGrids(relaxed, reference);
            EXPECT_LE(worst.Difference, Tolerance) << worst.Where;
            for (std::size_t at = 0; at < start.Fixed.size(); ++at)
                if (start.Fixed[at]) {
                    ASSERT_EQ(relaxed.Speed[at], start.Speed[at]) << "jet value " << at;
                    ASSERT_EQ(relaxed.Temp[at], start.Temp[at]) << "jet value " << at;
                }
        }
    }
}

using DemoResidualGrids = TDemoRooms;

// Every velocity picture of every demo room: the grid the jets leave, relaxed by the plain
// sweeps, against the plane's own; and the speed, temperature and draught rate that the
// figure reads, against those read from the reference grid.
TEST_F(DemoResidualGrids, GridAndFigureAsThePlainSweeps)
{
    double largest = 0;
    int planes = 0;
    int points = 0;
    ForEachVelocityPlane(s_Rooms, [&](Cls_Room& room, const TStoredSimulation& stored) {
        TPlaneSimulation plane(room, *stored.Setting);
        plane.RunJets();
        ASSERT_NE(plane.GetResidual(), nullptr);
        TPlainGrid reference = ReadGrid(*plane.GetResidual());
        ReferenceSweeps(reference, TResidualData::Sweeps);
        plane.EvaluateHuman();
        const TResidualData& residual = *plane.GetResidual();
        const TWorstCell worst = CompareGrids(ReadGrid(residual), reference);
        EXPECT_LE(worst.Difference, Tolerance) << worst.Where;
        largest = std::max(largest, worst.Difference);
        ++planes;

        double referenceSum = 0;
        for (const double speed : reference.Speed)
            referenceSum += speed;
        const double referenceMean =
            std::max(referenceSum / reference.Speed.size(), TResidualData::StillAir);
        EXPECT_LE(RelativeDifference(residual.GetAvgResidualSpeed(), referenceMean, SpeedFloor),
                  Tolerance);

        THumanFigure expected = plane.GetHuman();
        for (int i = 0; i < THumanFigure::PointCount; ++i)
            if (expected.IsPointUsed(i))
                if (const std::optional<TGridCell> cell = residual.CellAt(expected.GetPoint(i)))
                    expected.SetSpeedAndTemp(i, reference.Temp[reference.At(cell->I, cell->J)],
                                             reference.Speed[reference.At(cell->I, cell->J)]);
        expected.CalcDraughtRate(plane.GetSource().RoomTemp);
        for (int i = 0; i < THumanFigure::PointCount; ++i) {
            if (!expected.IsPointUsed(i))
                continue;
            SCOPED_TRACE(testing::Message() << "point " << i + 1);
            const TIntersection& got = plane.GetHuman().GetSimResults()[i];
            const TIntersection& want = expected.GetSimResults()[i];
            EXPECT_LE(RelativeDifference(got.SpeedAtPoint, want.SpeedAtPoint, SpeedFloor),
                      Tolerance);
            EXPECT_LE(RelativeDifference(got.TempAtPoint, want.TempAtPoint, TempFloor), Tolerance);
            EXPECT_LE(RelativeDifference(got.DRAtPoint, want.DRAtPoint, DraughtFloor), Tolerance);
            ++points;
        }
    });
    EXPECT_GT(planes, static_cast<int>(s_Rooms.size()));
    EXPECT_GT(points, planes);
    std::ostringstream largestText;
    largestText << largest;
    RecordProperty("LargestRelativeDifference", largestText.str());
}

} // namespace
