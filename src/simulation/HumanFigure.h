#pragma once

#include "catalogue/Acoustic.h"
#include "foundation/PreferenceStore.h"
#include "foundation/ZoneGeometry.h"
#include "room/RoomTypes.h"

#include <QString>

#include <array>

// The air at one measuring point of the figure. Humanpoint is relative to the figure's lower
// left corner for a figure 1.7 m high; (-1000, -1000) marks an unused point.
struct TIntersection
{
    TZonePoint Humanpoint;
    double SpeedAtPoint = 0; // m/s
    double TempAtPoint = 0;  // °C
    double DRAtPoint = 0;    // draught rate, %
};

using TIntersections = std::array<TIntersection, 5>;

struct THumanAverages
{
    double Velocity = 0;    // m/s, to 0.01
    double Temperature = 0; // °C, to 0.1
    double DraughtRate = 0; // %, to 0.1
};

struct THumanSoundHeights
{
    double Head = 0;
    double Chest = 0;
};

// A standing person in the section: up to five measuring points with the air speed, the
// temperature and the draught rate there, and the sound levels at head and chest.
// The figure is drawn by THumanFigureDrawing.
class THumanFigure
{
public:
    static constexpr int PointCount = 5;
    static constexpr TZonePoint UnusedPoint{-1000, -1000};

    // Proportions of a figure 1.7 m high, m.
    static constexpr double ReferenceHeight = 1.7;
    static constexpr double Width = 0.6538461;
    static constexpr double HeadDiameter = 0.2802197;
    static constexpr double TorsoBottom = 0.6725276;
    static constexpr double TorsoHeight = 0.7472527;
    static constexpr double TorsoRadius = 0.1120879;
    static constexpr double LegsWidth = 0.4296703;
    static constexpr double LegsHeight = 0.6725276;
    static constexpr double LimbLineLength = 0.5604395;
    static constexpr double HeadSoundHeight = 1.55989015;
    static constexpr double ChestSoundHeight = 1.1706960666666666668;
    static constexpr double CenterLine = 0.32692305;

    THumanFigure();

    void SetHumanPoints(const THumanPoints& Points);
    THumanPoints GetHumanPoints() const;
    // All points unused, the figure back at x = 0.
    void ClearIntersections();
    bool IsPointUsed(int Index) const;
    int UsedPointCount() const;
    // The section point of a measuring point.
    TZonePoint GetPoint(int Index) const;
    const TIntersections& GetSimResults() const { return v_Intersections; }
    void SetSpeedAndTemp(int Index, double Temp, double Speed);
    void CalcDraughtRate(double RoomTemp);
    // Means over the points in use; zeros when none is.
    static THumanAverages CalcAverages(const TIntersections& Intersections);
    THumanAverages GetAverageHuman() const { return CalcAverages(v_Intersections); }

    // Hit tests in section coordinates, m; AnyPointIntersect gives 1-5 or -1.
    bool OnePointIntersect(int Index, double Y, double X) const;
    int AnyPointIntersect(double Y, double X) const;
    // Removes a point under (X, Y), or adds one there when it lies on the figure.
    void AddRemovePoint(double Y, double X);

    static THumanSoundHeights GetHumanSoundHeights(double HumanSize);
    // The figure in the room for a setting of simulation view SimView (3 or 1) at HumanPos,
    // and the other view's setting at OtherPos (none: the middle of the room).
    static TRoomPoint GetHuman3DPos(int SimView, double HumanSize, double HumanPos,
                                    const double* OtherPos, double RoomDepth, double RoomWidth);
    static std::array<TRoomPoint, 2> GetHuman3DSoundPoints(int SimView, double HumanSize,
                                                           double HumanPos, const double* OtherPos,
                                                           double RoomDepth, double RoomWidth);
    void SetSoundLevels(double AtChest, double AtHead);
    double GetSoundAtChest() const { return v_SoundAtChest; }
    double GetSoundAtHead() const { return v_SoundAtHead; }

    void SetSimOffset(double Offset) { v_SimOffset = Offset; }
    // Stands the figure with its left edge at Left, moved back when it would reach beyond the
    // end of the comfort zone of Projection (sized first: the width counts); returns the edge.
    double PlaceInComfortZone(double Left, const TProjectionData& Projection);
    double GetSimOffset() const { return v_SimOffset; }
    void SetHeightScale(double HumanSize);
    double GetHeightScale() const { return v_HeightScale; }
    double GetHumanWidth() const { return Width * v_HeightScale; }
    double GetHumanHeight() const { return ReferenceHeight * v_HeightScale; }

    // "v, t, DR%DR" in the user's units; a speed below 0.05 m/s as "<0.05".
    static QString GetDraughtData(double DraughtRate, double Temp, double Velocity);

private:
    double v_SimOffset = 0;
    double v_HeightScale = 1;
    double v_SoundAtHead = 0;
    double v_SoundAtChest = 0;
    TIntersections v_Intersections;
};
