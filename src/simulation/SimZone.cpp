/*
 * Builds and resets the jet zones of one section plane. CreatePrim makes a device's primary zone
 * from its source. CreateSec makes a secondary zone at a collision point: it inherits the parent's
 * speeds, rectangles and contour velocities, with the outlines emptied. ResetZone must run on a
 * primary zone before CalcSpeedPath, because it recomputes u0, Ar0, the origin, K1 and CC and then
 * rebuilds the contour velocities from the new u0. CalcSpeedPath hands the zone to TSpeedPath,
 * which fills its centre line, contours and secondary lists.
 */
#include "simulation/SimZone.h"

#include "simulation/JetLaws.h"
#include "simulation/SimRun.h"
#include "simulation/SpeedPath.h"

#include <cmath>
#include <numbers>

TZone::TZone(const TJetSource& Source, const TJetDevice& Device)
    : v_Source(&Source), v_Device(Device)
{
}

std::unique_ptr<TZone> TZone::CreatePrim(const TJetSource& Source, const TJetDevice& Device,
                                         TJetFlow Flow, TMoveDirection ZoneType, double Ak,
                                         const TZoneRect& ZoneRect)
{
    std::unique_ptr<TZone> zone(new TZone(Source, Device));
    zone->v_Flow = Flow;
    zone->v_ZoneType = ZoneType;
    zone->v_ZoneRect = ZoneRect;
    // AltZoneRect keeps the rectangle as given, so that AttachToSurface can restore it after
    // ZoneRect has been changed.
    zone->v_AltZoneRect = ZoneRect;
    zone->v_ComfortRect = Source.Projection.Comfort;
    zone->v_ViewRect = {{0, 0}, {Source.Projection.ProjWidth, Source.Projection.ProjHeight}};
    zone->v_ParDevices = Source.Parallel.Count;
    zone->v_ParDistance = Source.Parallel.Distance;
    zone->v_Ak = Ak;
    // For example, Ak 0.04 gives h0 0.2. A non-positive Ak gives 0, and TSpeedPath::Run then
    // returns before any step.
    zone->v_h0 = Ak > 0 ? std::sqrt(Ak) : 0;
    zone->v_JetType = Source.JetType;
    return zone;
}

std::unique_ptr<TZone> TZone::CreateSec(const TZone& Parent, double CollisionX, double CollisionY,
                                        TJetFlow Flow, TMoveDirection ZoneType, TJetType JetType,
                                        double PathLength, double K1, double CC)
{
    std::unique_ptr<TZone> zone(new TZone(*Parent.v_Source, Parent.v_Device));
    zone->v_IsPrimary = false;
    // A zone split from a primary starts with no comfort intersection; one split from a secondary
    // carries its parent's flag on.
    zone->v_HasComfortIntersection = !Parent.v_IsPrimary && Parent.v_HasComfortIntersection;
    zone->v_u0 = Parent.v_u0;
    zone->v_Ar0 = Parent.v_Ar0;
    zone->v_Ak = Parent.v_Ak;
    zone->v_h0 = Parent.v_h0;
    zone->v_ComfortRect = Parent.v_ComfortRect;
    zone->v_ViewRect = Parent.v_ViewRect;
    zone->v_ZoneRect = Parent.v_ZoneRect;
    zone->v_AltZoneRect = Parent.v_AltZoneRect;
    zone->v_Flow = Flow;
    zone->v_ZoneType = ZoneType;
    // When the parent stops at the comfort zone and the collision is not above the floor (this
    // includes a NaN y), the rectangle is cut at the comfort zone's x edge. The stop flag is
    // dropped so that only this zone is cut.
    if (Parent.v_StopAtComfortZone && !(CollisionY > 0)) {
        if (Flow == TJetFlow::RightOnly)
            zone->v_ZoneRect.P1.X = Parent.v_ComfortRect.P1.X;
        else
            zone->v_ZoneRect.P2.X = Parent.v_ComfortRect.P2.X;
        zone->v_StopAtComfortZone = false;
    } else {
        zone->v_StopAtComfortZone = Parent.v_StopAtComfortZone;
    }
    // Whatever the parent's vertical limits, a secondary zone spans the full section height.
    zone->v_ZoneRect.P1.Y = 0;
    zone->v_ZoneRect.P2.Y = Parent.v_ViewRect.P2.Y;
    // Secondary zones ignore parallel devices: count 1 and distance 0 make the parallel-jet factor
    // see a single jet.
    zone->v_ParDevices = 1;
    zone->v_ParDistance = 0;
    zone->v_K1 = K1;
    zone->v_K1New = K1;
    zone->v_CC = CC;
    zone->v_JetType = JetType;
    zone->v_Origin = {CollisionX, CollisionY};
    zone->v_Start = zone->v_Origin;
    zone->v_PathFromDiffuser = PathLength;
    // S starts at the parent's path length, so the velocity laws carry on from the distance
    // already travelled.
    zone->v_S = PathLength;
    // The copy keeps each contour's Velocity and flags; only the outline points are cleared.
    zone->v_Contours = Parent.v_Contours;
    for (TContour& contour : zone->v_Contours)
        for (TZonePoints& side : contour.Points)
            side.clear();
    return zone;
}

void TZone::ResetZone(const TSimRun& Run, bool PrimarySimulation)
{
    const TJetSource& source = *v_Source;
    v_HasComfortIntersection = false;
    v_ExhaustReached = false;
    v_AbsAngle = std::abs(source.Angle);
    v_BlowAngle = source.Angle * (std::numbers::pi / 180);
    // A zero area or airflow makes no jet: the path then ends before its first step.
    v_u0 =
        source.SelAk > 0 && source.UnitAirflow > 0 ? source.UnitAirflow / (source.SelAk * 1000) : 0;
    v_Ar0 = JetLaws::Archimedes(v_h0, v_u0, source.JetTemp, source.RoomTemp);
    v_PathFromDiffuser = 0;
    v_x0 = 0;
    v_JetType = source.JetType;
    // Only x depends on the view; both simulations use the same device y.
    v_Origin = {PrimarySimulation ? v_Device.Sim.X : v_Device.SecSimX, v_Device.Sim.Y};
    v_Start = v_Origin;
    v_K1 = source.K1;
    v_K1New = source.K1;
    // JetType was reset to the source's type just above, so CC drops any wall conversion made by
    // an earlier run.
    v_CC = JetKinds::SpreadCoefficient(v_JetType);
    v_S = 0;
    // Clearing the lists destroys the secondary zones of the previous run, because they are owned
    // through unique_ptr.
    v_SecZone1.clear();
    v_SecZone2.clear();
    v_SecondaryCount = 0;
    // This must follow the u0 calculation, because temperature contours are scaled by u0.
    SetupContours(Run);
}

void TZone::SetupContours(const TSimRun& Run)
{
    const TJetSource& source = *v_Source;
    v_CenterLine.clear();
    const auto& temps = Run.GetContourTemps();
    for (std::size_t i = 0; i < v_Contours.size(); ++i) {
        double value = 0;
        // Speed contours take the source speeds directly. Temperature contours turn a temperature
        // into u0·ratio², capped at u0. For example, room 20, jet 30, contour 25 and u0 2 give
        // ratio 0.5 and 0.5 m/s. A contour temperature of 0 or below leaves the contour unused.
        if (source.ForSpeed) {
            value = source.Speeds[i];
        } else if (temps[i] > 0) {
            const double r = source.RoomTemp;
            const double j = source.JetTemp;
            if (r != j) {
                const double ratio = (temps[i] - r) / (j - r);
                value = std::min(v_u0 * ratio * ratio, v_u0);
            } else {
                value = v_u0;
            }
        }
        // Resetting the contour also clears its flags and any points from a previous run.
        v_Contours[i] = TContour{};
        v_Contours[i].Velocity = value > 0 ? value : 0;
    }
}

std::pair<TZone*, TZone*> TZone::GetDiffuserZones(const TZoneList& Zones, int DeviceId)
{
    std::pair<TZone*, TZone*> result{nullptr, nullptr};
    for (const std::unique_ptr<TZone>& zone : Zones) {
        // Secondary zones and other devices are skipped. Perpendicular flow fills neither slot,
        // and a later match overwrites an earlier one.
        if (!zone->v_IsPrimary || zone->v_Device.Id != DeviceId)
            continue;
        if (zone->v_Flow == TJetFlow::LeftOnly)
            result.first = zone.get();
        else if (zone->v_Flow == TJetFlow::RightOnly)
            result.second = zone.get();
    }
    return result;
}

int TZone::GetIsVReattached() const
{
    constexpr double Reach = 0.3;
    const double height = v_ViewRect.P2.Y;
    const double right = v_ViewRect.P2.X;
    // The origin counts as on the ceiling or the floor only within 1e-6 of it.
    const bool onCeiling = std::abs(v_Origin.Y - height) < 1e-6;
    const bool onFloor = std::abs(v_Origin.Y) < 1e-6;
    if (!onCeiling && !onFloor)
        return 0;
    // On the ceiling a LeftOnly flow runs toward x = 0; on the floor, RightOnly does.
    const TJetFlow towardsLeftWall = onCeiling ? TJetFlow::LeftOnly : TJetFlow::RightOnly;
    // The left edge is tested first, so in a section narrower than 0.6 m an origin near both edges
    // yields 1 or 0.
    if (v_Origin.X < Reach)
        return v_Flow == towardsLeftWall ? 1 : 0;
    if (right - v_Origin.X < Reach)
        return v_Flow == JetKinds::OtherSide(towardsLeftWall) ? 2 : 0;
    return 0;
}

void TZone::CalcSpeedPath(TSimRun& Run)
{
    // The zone is passed as both zone and primary, so its own secondary lists and exhaust mark
    // collect the results.
    TSpeedPath(*this, *this, Run).Run();
}
