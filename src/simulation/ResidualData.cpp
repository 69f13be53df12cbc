#include "simulation/ResidualData.h"

#include "simulation/HumanFigure.h"

#include <algorithm>
#include <cmath>

namespace {

// Steps of an extent; 0 for an extent that is not positive or not a number.
double StepCount(double Extent)
{
    const double steps = std::nearbyint(Extent / TResidualData::BaseStep);
    return steps > 0 ? steps : 0;
}

} // namespace

TResidualData::TResidualData(const TZoneRect& Comfort, double RoomTemp) : v_Comfort(Comfort)
{
    v_Comfort.P1.Y = 0;
    double nx = StepCount(Comfort.P2.X - Comfort.P1.X);
    double ny = StepCount(Comfort.P2.Y);
    if (nx * ny > MaxFineCells) {
        v_Scale = 300 / std::sqrt(nx * ny);
        nx = std::nearbyint(nx * v_Scale);
        ny = std::nearbyint(ny * v_Scale);
    }
    v_CellsX = static_cast<int>(nx) + 1;
    v_CellsY = static_cast<int>(ny) + 1;
    const std::size_t cells = static_cast<std::size_t>(v_CellsX) * v_CellsY;
    v_AreSimulPoints.assign(cells, 0);
    v_SpeedPoints.assign(cells, StillAir);
    v_TempPoints.assign(cells, RoomTemp);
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
    const std::size_t at = Index(Cell(std::abs(Point.X - v_Comfort.P1.X), v_CellsX, false),
                                 Cell(Point.Y, v_CellsY, false));
    if (Speed > v_SpeedPoints[at]) {
        v_SpeedPoints[at] = Speed;
        v_TempPoints[at] = Temp;
        v_AreSimulPoints[at] = 1;
    }
}

void TResidualData::InitSpeedData(const TZonePoint& ContourPoint, const TZonePoint& CenterPoint,
                                  double Speed)
{
    if (!InsideX(CenterPoint.X) || !InsideY(CenterPoint.Y) || ContourPoint.X < v_Comfort.P1.X ||
        ContourPoint.X > v_Comfort.P2.X)
        return;
    const int column = Cell(std::abs(ContourPoint.X - v_Comfort.P1.X), v_CellsX, true);
    const int fromRow = Cell(CenterPoint.Y, v_CellsY, true);
    const int toRow = Cell(std::min(ContourPoint.Y, v_Comfort.P2.Y), v_CellsY, true);
    for (int row = std::min(fromRow, toRow); row <= std::max(fromRow, toRow); ++row) {
        const std::size_t at = Index(column, row);
        if (!v_AreSimulPoints[at] && Speed > v_SpeedPoints[at])
            v_SpeedPoints[at] = Speed;
    }
}

void TResidualData::Distribute()
{
    const int nx = v_CellsX;
    const int ny = v_CellsY;
    const std::ptrdiff_t row = ny;
    double* speed = v_SpeedPoints.data();
    double* temp = v_TempPoints.data();
    const char* fixed = v_AreSimulPoints.data();
    constexpr double Share[] = {0, 1, 1.0 / 2, 1.0 / 3, 1.0 / 4};
    for (int sweep = 0; sweep < Sweeps; ++sweep) {
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                const std::ptrdiff_t at = i * row + j;
                if (fixed[at])
                    continue;
                double speedSum = 0;
                double tempSum = 0;
                int count = 0;
                auto add = [&](std::ptrdiff_t Neighbour) {
                    speedSum += speed[Neighbour];
                    tempSum += temp[Neighbour];
                    ++count;
                };
                if (i > 0)
                    add(at - row);
                if (i + 1 < nx)
                    add(at + row);
                if (j > 0)
                    add(at - 1);
                if (j + 1 < ny)
                    add(at + 1);
                if (count > 0) {
                    speed[at] = speedSum * Share[count];
                    temp[at] = tempSum * Share[count];
                }
            }
        }
    }
}

double TResidualData::GetAvgResidualSpeed() const
{
    double sum = 0;
    for (const double speed : v_SpeedPoints)
        sum += speed;
    const double mean = sum / static_cast<double>(v_SpeedPoints.size());
    return mean < StillAir ? StillAir : mean;
}

std::optional<TAirSample> TResidualData::AirAt(const TZonePoint& Point) const
{
    if (!InsideX(Point.X) || !InsideY(Point.Y))
        return std::nullopt;
    const std::size_t at = Index(Cell(std::abs(Point.X - v_Comfort.P1.X), v_CellsX, true),
                                 Cell(Point.Y, v_CellsY, true));
    return TAirSample{v_SpeedPoints[at], v_TempPoints[at]};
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
