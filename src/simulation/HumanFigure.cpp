#include "simulation/HumanFigure.h"

#include "foundation/Conversions.h"
#include "foundation/Units.h"
#include "simulation/DraughtRate.h"

#include <cmath>

namespace {

constexpr double HitReach = 0.02;

double RoundTo(double Value, double Scale)
{
    return std::nearbyint(Value * Scale) / Scale;
}

} // namespace

THumanFigure::THumanFigure()
{
    ClearIntersections();
}

void THumanFigure::SetHumanPoints(const THumanPoints& Points)
{
    for (int i = 0; i < PointCount; ++i)
        v_Intersections[i] = {Points[i], 0, 0, 0};
}

THumanPoints THumanFigure::GetHumanPoints() const
{
    THumanPoints points;
    for (int i = 0; i < PointCount; ++i)
        points[i] = v_Intersections[i].Humanpoint;
    return points;
}

void THumanFigure::ClearIntersections()
{
    v_SimOffset = 0;
    for (TIntersection& point : v_Intersections)
        point = {UnusedPoint, 0, 0, 0};
}

bool THumanFigure::IsPointUsed(int Index) const
{
    return Index >= 0 && Index < PointCount &&
           v_Intersections[Index].Humanpoint.X > UnusedPoint.X + 1;
}

int THumanFigure::UsedPointCount() const
{
    int count = 0;
    for (int i = 0; i < PointCount; ++i)
        count += IsPointUsed(i) ? 1 : 0;
    return count;
}

TZonePoint THumanFigure::GetPoint(int Index) const
{
    const TZonePoint& point = v_Intersections[Index].Humanpoint;
    return {v_SimOffset + point.X * v_HeightScale, point.Y * v_HeightScale};
}

void THumanFigure::SetSpeedAndTemp(int Index, double Temp, double Speed)
{
    v_Intersections[Index].TempAtPoint = Temp;
    v_Intersections[Index].SpeedAtPoint = Speed;
}

void THumanFigure::CalcDraughtRate(double RoomTemp)
{
    for (int i = 0; i < PointCount; ++i) {
        TIntersection& point = v_Intersections[i];
        if (!IsPointUsed(i))
            continue;
        if (!(point.SpeedAtPoint > 0))
            point.TempAtPoint = RoomTemp;
        point.DRAtPoint = DraughtRate::Calc(point.TempAtPoint, point.SpeedAtPoint);
    }
}

THumanAverages THumanFigure::CalcAverages(const TIntersections& Intersections)
{
    double speed = 0;
    double temp = 0;
    double rate = 0;
    int count = 0;
    for (const TIntersection& point : Intersections) {
        if (!(point.Humanpoint.X > UnusedPoint.X + 1))
            continue;
        speed += std::max(point.SpeedAtPoint, DraughtRate::MinSpeed);
        temp += point.TempAtPoint;
        rate += point.DRAtPoint;
        ++count;
    }
    if (count == 0)
        return {};
    return {RoundTo(speed / count, 100), RoundTo(temp / count, 10), RoundTo(rate / count, 10)};
}

bool THumanFigure::OnePointIntersect(int Index, double Y, double X) const
{
    if (!IsPointUsed(Index))
        return false;
    const TZonePoint point = GetPoint(Index);
    return std::hypot(X - point.X, Y - point.Y) < HitReach;
}

int THumanFigure::AnyPointIntersect(double Y, double X) const
{
    for (int i = 0; i < PointCount; ++i)
        if (OnePointIntersect(i, Y, X))
            return i + 1;
    return -1;
}

void THumanFigure::AddRemovePoint(double Y, double X)
{
    const int hit = AnyPointIntersect(Y, X);
    if (hit > 0) {
        for (int i = hit - 1; i < PointCount - 1; ++i)
            v_Intersections[i] = v_Intersections[i + 1];
        v_Intersections[PointCount - 1] = {UnusedPoint, 0, 0, 0};
        return;
    }
    const bool onFigure =
        X >= v_SimOffset && X <= v_SimOffset + GetHumanWidth() && Y >= 0 && Y <= GetHumanHeight();
    if (!onFigure)
        return;
    for (int i = 0; i < PointCount; ++i) {
        if (IsPointUsed(i))
            continue;
        v_Intersections[i] = {{(X - v_SimOffset) / v_HeightScale, Y / v_HeightScale}, 0, 0, 0};
        return;
    }
}

THumanSoundHeights THumanFigure::GetHumanSoundHeights(double HumanSize)
{
    const double scale = HumanSize / ReferenceHeight;
    return {scale * HeadSoundHeight, scale * ChestSoundHeight};
}

TRoomPoint THumanFigure::GetHuman3DPos(int SimView, double HumanSize, double HumanPos,
                                       const double* OtherPos, double RoomDepth, double RoomWidth)
{
    const double centre = HumanSize / ReferenceHeight * CenterLine;
    if (SimView == 3) {
        const double z = OtherPos ? *OtherPos + centre : RoomDepth / 2 - TorsoRadius;
        return {HumanPos + centre, HumanSize, z};
    }
    const double x = OtherPos ? *OtherPos + centre : RoomWidth / 2 - TorsoRadius;
    return {x, HumanSize, HumanPos + centre};
}

std::array<TRoomPoint, 2> THumanFigure::GetHuman3DSoundPoints(int SimView, double HumanSize,
                                                              double HumanPos,
                                                              const double* OtherPos,
                                                              double RoomDepth, double RoomWidth)
{
    const TRoomPoint at =
        GetHuman3DPos(SimView, HumanSize, HumanPos, OtherPos, RoomDepth, RoomWidth);
    const THumanSoundHeights heights = GetHumanSoundHeights(HumanSize);
    return {TRoomPoint{at.X, heights.Head, at.Z}, TRoomPoint{at.X, heights.Chest, at.Z}};
}

void THumanFigure::SetSoundLevels(double AtChest, double AtHead)
{
    v_SoundAtChest = AtChest;
    v_SoundAtHead = AtHead;
}

double THumanFigure::PlaceInComfortZone(double Left, const TProjectionData& Projection)
{
    const double comfortEnd = Projection.Comfort.P1.X + Projection.ComfortWidth;
    v_SimOffset = Left + GetHumanWidth() > comfortEnd ? comfortEnd - GetHumanWidth() : Left;
    return v_SimOffset;
}

void THumanFigure::SetHeightScale(double HumanSize)
{
    v_HeightScale = HumanSize > 0 ? HumanSize / ReferenceHeight : 1;
}

QString THumanFigure::GetDraughtData(double DraughtRate, double Temp, double Velocity)
{
    const TVelocity& velocity = TVelocity::Unit();
    const QString speed =
        Velocity < DraughtRate::MinSpeed
            ? QStringLiteral("<") + velocity.DimValueAsUnitString(DraughtRate::MinSpeed)
            : velocity.DimValueAsUnitString(Velocity);
    return speed + QStringLiteral(", ") + TTemperature::Unit().DimValueAsUnitString(Temp) +
           QStringLiteral(", ") + TConversions::Percent2String(1, DraughtRate) +
           QStringLiteral("DR");
}
