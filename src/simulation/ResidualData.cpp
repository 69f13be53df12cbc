/*
 * Keeps the air speed and temperature of a section's comfort zone on a grid. SetData writes jet
 * samples and marks their cells; InitSpeedData raises only unmarked cells. Distribute then hands
 * the marks to the grid as fixed cells and relaxes the rest, so all writing comes before
 * Distribute and reading comes after it.
 */
#include "simulation/ResidualData.h"

#include "simulation/HumanFigure.h"
#include "simulation/ResidualRelaxation.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps of an extent; 0 for an extent that is not positive or not a number.
double StepCount(double Extent)
{
    // Rounds to the nearest step, so 1.5 m / 0.02 m gives 75; a NaN or negative count fails the
    // test and gives 0.
    const double steps = std::nearbyint(Extent / TResidualData::BaseStep);
    return steps > 0 ? steps : 0;
}

} // namespace

TResidualData::TResidualData(const TZoneRect& Comfort, double RoomTemp) : v_Comfort(Comfort)
{
    // The grid starts at the floor whatever lower edge the zone came with, and y is measured from
    // 0.
    v_Comfort.P1.Y = 0;
    double nx = StepCount(Comfort.P2.X - Comfort.P1.X);
    double ny = StepCount(Comfort.P2.Y);
    // Example: a zone 10 m wide and 4 m high has 500 x 200 = 100000 fine steps, so the scale is
    // 300 / 316.2 = 0.949 and the grid 474 x 190 steps of about 0.021 m.
    if (nx * ny > MaxFineCells) {
        v_Scale = 300 / std::sqrt(nx * ny);
        nx = std::nearbyint(nx * v_Scale);
        ny = std::nearbyint(ny * v_Scale);
    }
    v_Cells = TDiagonalGrid(static_cast<int>(nx) + 1, static_cast<int>(ny) + 1, StillAir, RoomTemp);
    v_AreSimulPoints.assign(static_cast<std::size_t>(GetCellsX()) * GetCellsY(), 0);
}

int TResidualData::Cell(double Distance, int Cells, bool Rounded) const
{
    const double scaled = Distance / BaseStep * v_Scale;
    const double index = Rounded ? std::nearbyint(scaled) : std::trunc(scaled);
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(Cells - 1)));
}

void TResidualData::SetData(const TZonePoint& Point, double Speed, double Temp)
{
    if (!InsideX(Point.X) || !InsideY(Point.Y))
        return;
    // Truncates, so a sample goes to the cell at or below it, while CellAt and InitSpeedData round
    // to the nearest cell.
    const int i = Cell(std::abs(Point.X - v_Comfort.P1.X), GetCellsX(), false);
    const int j = Cell(Point.Y, GetCellsY(), false);
    // Only the fastest sample of a cell stays, and its temperature with it.
    if (Speed > v_Cells.GetSpeed(i, j)) {
        v_Cells.SetSpeed(i, j, Speed);
        v_Cells.SetTemp(i, j, Temp);
        v_AreSimulPoints[Index(i, j)] = 1;
    }
}

void TResidualData::InitSpeedData(const TZonePoint& ContourPoint, const TZonePoint& CenterPoint,
                                  double Speed)
{
    if (!InsideX(CenterPoint.X) || !InsideY(CenterPoint.Y) || ContourPoint.X < v_Comfort.P1.X ||
        ContourPoint.X > v_Comfort.P2.X)
        return;
    const int column = Cell(std::abs(ContourPoint.X - v_Comfort.P1.X), GetCellsX(), true);
    const int fromRow = Cell(CenterPoint.Y, GetCellsY(), true);
    // Example at scale 1: a centre at y 1.0 m and a contour at 0.6 m give rows 50 and 30, and rows
    // 30 to 50 are raised; a contour above the zone stops at the top row.
    const int toRow = Cell(std::min(ContourPoint.Y, v_Comfort.P2.Y), GetCellsY(), true);
    // Leaves the temperature alone, and jet samples win over contour speeds whatever the order of
    // calls.
    for (int row = std::min(fromRow, toRow); row <= std::max(fromRow, toRow); ++row)
        if (!v_AreSimulPoints[Index(column, row)] && Speed > v_Cells.GetSpeed(column, row))
            v_Cells.SetSpeed(column, row, Speed);
}

void TResidualData::Distribute()
{
    // Cells raised by InitSpeedData are not marked, so relaxation may still change them.
    v_Cells.SetFixed(v_AreSimulPoints.data());
    ResidualRelaxation::Relax(v_Cells, Sweeps);
}

double TResidualData::GetAvgResidualSpeed() const
{
    double sum = 0;
    for (int i = 0; i < GetCellsX(); ++i)
        for (int j = 0; j < GetCellsY(); ++j)
            sum += v_Cells.GetSpeed(i, j);
    // There is one mark per cell, so this is the mean over all cells.
    const double mean = sum / static_cast<double>(v_AreSimulPoints.size());
    return mean < StillAir ? StillAir : mean;
}

std::optional<TGridCell> TResidualData::CellAt(const TZonePoint& Point) const
{
    if (!InsideX(Point.X) || !InsideY(Point.Y))
        return std::nullopt;
    return TGridCell{Cell(std::abs(Point.X - v_Comfort.P1.X), GetCellsX(), true),
                     Cell(Point.Y, GetCellsY(), true)};
}

std::optional<TAirSample> TResidualData::AirAt(const TZonePoint& Point) const
{
    const std::optional<TGridCell> cell = CellAt(Point);
    if (!cell)
        return std::nullopt;
    return TAirSample{GetSpeed(cell->I, cell->J), GetTemp(cell->I, cell->J)};
}

void TResidualData::SetHumanPoints(THumanFigure& Human) const
{
    for (int index = 0; index < THumanFigure::PointCount; ++index) {
        if (!Human.IsPointUsed(index))
            continue;
        if (const std::optional<TAirSample> air = AirAt(Human.GetPoint(index)))
            Human.SetSpeedAndTemp(index, air->Temp, air->Speed);
    }
}
