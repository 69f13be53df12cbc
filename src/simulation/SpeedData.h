#pragma once

#include "foundation/ZoneGeometry.h"

#include <array>
#include <vector>

class TZone;

using TZonePoints = std::vector<TZonePoint>;

// One velocity (or temperature-difference) outline of a jet: side 0 and side 1.
struct TContour
{
    bool HasIntersection = false; // has entered the comfort zone
    bool ContourEnded = false;    // the centre-line speed fell to Velocity; the outline is closed
    double Velocity = 0;          // m/s; 0 means not used
    std::array<TZonePoints, 2> Points;
};

using TContourTable = std::array<TContour, 4>;

// Probe kinds (SpeedType).
enum TSpeedType
{
    SpeedWallJetComfort = 0, // a wall jet reaches the comfort zone
    SpeedCenterComfort = 1,  // the centre line enters the comfort zone
    SpeedContourComfort = 2, // 2-5: the outline of contour 1-4 enters it
    SpeedExhaust = 6,        // the jet reaches an exhaust grille
    SpeedExhaustHeight = 7,  // a jet going down passes the height of a grille inside the section
    SpeedExhaustNear = 8,    // the jet passes within 0.6 m of a grille
    SpeedJetEnd = 9          // the end of a jet: P and the second point end the innermost contour
};

// Label alignment of a probe (TextPos).
enum TProbeLabel
{
    LabelCenter = 0,
    LabelLeading = 1,
    LabelTrailing = 2
};

// One probe of a speed path. For types 7 and 9 SpeedAtPoint and TempAtPoint hold the x and y
// of a second point.
struct TSpeedData
{
    int SpeedType = 0;
    const TZone* Zone = nullptr; // the zone that made it, not owned
    int TextPos = LabelCenter;
    double SpeedAtPoint = 0; // m/s
    double TempAtPoint = 0;  // °C
    TZonePoint P;
};

using TSpeedDataList = std::vector<TSpeedData>;
