#pragma once

#include "foundation/ZoneGeometry.h"
#include "simulation/ResidualData.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The comfort of the whole occupied zone of a section plane, judged on a grid of points.
struct TOccupiedZoneResult
{
    int SampleCount = 0;
    double MaxDraughtRate = 0;   // %
    TZonePoint MaxDraughtPoint;  // plane x and height of the worst point, m
    double ShareAboveLimit = 0;  // % of the points whose draught rate exceeds the limit
    double ADPI = 0;             // air diffusion performance index for cooling, %
    double VerticalTempDiff = 0; // t(1.1 m) - t(0.1 m) of the column where it is largest, K
    double VerticalDiffX = 0;    // that column's plane x, m
};

// The occupied-zone evaluation: the comfort zone sampled every 0.1 m across at the heights
// of ISO 7730 for a seated (0.1, 0.6, 1.1 m) and a standing person (0.1, 1.1, 1.7 m), each
// point's draught rate, the share above the room's limit, ADPI (ASHRAE 113) and the
// vertical air temperature difference between ankles and head of a seated person.
namespace OccupiedZone {

constexpr double GridStep = 0.1; // m
constexpr std::array<double, 4> Heights{0.1, 0.6, 1.1, 1.7};
constexpr double AnkleHeight = 0.1;
constexpr double SeatedHeadHeight = 1.1;
// ASHRAE 113: a point is comfortable when its effective draft temperature lies within
// these bounds (K) and its speed is below MaxComfortSpeed (m/s).
constexpr double MinDraftTemp = -1.7;
constexpr double MaxDraftTemp = 1.1;
constexpr double MaxComfortSpeed = 0.35;

// The air at a plane point; none where the simulation has no value.
using TAirSampler = std::function<std::optional<TAirSample>(const TZonePoint&)>;

// Column positions across Left..Right: the centres of equal strips about GridStep wide.
std::vector<double> Columns(double Left, double Right);
// θ = (t - tc) - 7.66 (v - 0.15), the effective draft temperature in K and m/s.
double EffectiveDraftTemp(double AirTemp, double Speed, double RoomTemp);
bool IsComfortable(double AirTemp, double Speed, double RoomTemp);

// Comfort: x from P1.X to P2.X, heights up to P2.Y (a height at or above it is left out).
// RoomTemp is the set temperature, DraughtLimit the room's maximum draught rate, %.
TOccupiedZoneResult Evaluate(const TZoneRect& Comfort, const TAirSampler& Air, double RoomTemp,
                             double DraughtLimit);
// The same on a simulation's residual field (jets and the field between them).
TOccupiedZoneResult Evaluate(const TResidualData& Residual, double RoomTemp, double DraughtLimit);

} // namespace OccupiedZone
