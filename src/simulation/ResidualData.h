#pragma once

#include "foundation/ZoneGeometry.h"
#include "simulation/DiagonalGrid.h"

#include <optional>
#include <vector>

class THumanFigure;

// The air at one point of a section plane.
struct TAirSample
{
    double Speed = 0; // m/s
    double Temp = 0;  // °C
};

// A cell of the residual grid: I along x, J along y.
struct TGridCell
{
    int I = 0;
    int J = 0;
};

// The air speed and temperature over the comfort zone of a section: the jets write their
// samples into a grid, relaxation fills the cells between them, and the human figure reads it.
class TResidualData
{
public:
    // The finest cell, m; large zones get coarser cells so the grid stays near 300 x 300.
    static constexpr double BaseStep = 0.02;
    static constexpr int MaxFineCells = 90000;
    static constexpr int Sweeps = 150;
    static constexpr double StillAir = 0.05; // m/s

    // Comfort: x from P1.X to P2.X, y from 0 to the comfort height P2.Y.
    TResidualData(const TZoneRect& Comfort, double RoomTemp);

    // A jet sample; kept when faster than what the cell holds.
    void SetData(const TZonePoint& Point, double Speed, double Temp);
    // Spreads a contour speed from a contour point towards the centre line in its column.
    void InitSpeedData(const TZonePoint& ContourPoint, const TZonePoint& CenterPoint, double Speed);
    // Fills the cells without a jet value from their neighbours.
    void Distribute();
    // Reads the grid at the figure's measuring points.
    void SetHumanPoints(THumanFigure& Human) const;
    // The cell nearest to Point, and the air there; none outside the zone.
    std::optional<TGridCell> CellAt(const TZonePoint& Point) const;
    std::optional<TAirSample> AirAt(const TZonePoint& Point) const;
    // x from P1.X to P2.X, y from 0 to P2.Y.
    const TZoneRect& GetComfort() const { return v_Comfort; }

    double GetStep() const { return BaseStep / v_Scale; }
    double GetScale() const { return v_Scale; }
    int GetCellsX() const { return v_Cells.GetCellsX(); }
    int GetCellsY() const { return v_Cells.GetCellsY(); }
    double GetSpeed(int I, int J) const { return v_Cells.GetSpeed(I, J); }
    double GetTemp(int I, int J) const { return v_Cells.GetTemp(I, J); }
    bool IsSimulPoint(int I, int J) const { return v_AreSimulPoints[Index(I, J)] != 0; }
    // The mean speed of all cells, at least 0.05 m/s.
    double GetAvgResidualSpeed() const;

private:
    std::size_t Index(int I, int J) const
    {
        return static_cast<std::size_t>(I) * static_cast<std::size_t>(GetCellsY()) +
               static_cast<std::size_t>(J);
    }
    bool InsideX(double X) const { return X > v_Comfort.P1.X && X < v_Comfort.P2.X; }
    bool InsideY(double Y) const { return Y >= 0 && Y < v_Comfort.P2.Y; }
    // Grid index of a distance from the zone's edge, held to the grid.
    int Cell(double Distance, int Cells, bool Rounded) const;

    TZoneRect v_Comfort;
    double v_Scale = 1;
    // (nx + 1) x (ny + 1) cells: the speed and temperature of each, and whether a jet wrote
    // them (x-major).
    TDiagonalGrid v_Cells{1, 1, StillAir, 0};
    std::vector<char> v_AreSimulPoints;
};
