// The probes of a speed path: comfort-zone entries, exhaust grilles, jet ends, and the samples
// it writes into the residual grid.
#include "simulation/SpeedPath.h"

#include "simulation/JetLaws.h"
#include "simulation/ResidualData.h"
#include "simulation/SimRun.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Height slack above the comfort rectangle's bottom edge in the wall-jet floor-edge test of
// CheckComfortZone.
constexpr double Tolerance = 0.001;
// Blow angles at or beyond this size, in either sign, count as steep. That flips which label a
// centre line entering the comfort zone from above gets.
constexpr double SteepAngle = 1.134464013796314225; // 65°
// A downward wall jet that crosses the comfort top only leaves a probe when its centre speed is
// above this. The crossing is still recorded when it is slower.
constexpr double ProbeSpeed = 0.05;
// Side of the square capture area in front of a wall or floor grille. The same value is the offset
// that puts that square on the far side of a right wall or ceiling grille.
constexpr double CaptureBox = 0.3;

// Both ends are inclusive. If Low is greater than High, the result is false for every value.
bool Between(double Value, double Low, double High)
{
    return Value >= Low && Value <= High;
}

} // namespace

// Each probe keeps a pointer to this path's zone. KeepFastestProbe uses that pointer to tell this
// zone's probes apart from those of other zones in the same run.
void TSpeedPath::AddProbe(int Type, int Label, double Speed, double Temp, const TZonePoint& P)
{
    v_Run.Probes().push_back({Type, &v_Zone, Label, Speed, Temp, P});
}

// Tests whether the last step of the centre line, and of each contour, crossed into the comfort
// rectangle, and records probes for the crossings. The result is true only when a wall jet reaches
// the floor edge of the comfort zone in a zone that is not primary.
bool TSpeedPath::CheckComfortZone(double um)
{
    TZone& z = v_Zone;
    const TZonePoints& line = z.v_CenterLine;
    // A non-primary zone stops testing after its first intersection, while a primary zone keeps
    // testing. A zone whose bottom is more than 0.02 above the floor is never tested.
    if ((!z.v_IsPrimary && z.v_HasComfortIntersection) || line.size() < 3 ||
        z.v_ZoneRect.P1.Y > 0.02)
        return false;
    // The step from p to q is the one tested; three points are required because the entry label
    // also looks at the point before p.
    const TZonePoint q = line.back();
    const TZonePoint p = line[line.size() - 2];
    const TZoneRect& comfort = z.v_ComfortRect;
    const double c1 = comfort.P1.X;
    const double c2 = comfort.P2.X;
    const double top = comfort.P2.Y;

    if (JetKinds::IsWall(z.v_JetType)) {
        if (z.v_ZoneType == TMoveDirection::YDecreases) {
            // The step must cross the top from above while q lies between c1 and c2. Example: top
            // 1.8, p.Y 1.82, q.Y 1.79 crosses; p.Y 1.79 does not.
            if (Between(q.X, c1, c2) && p.Y > top && top >= q.Y) {
                if (um > ProbeSpeed)
                    AddProbe(SpeedWallJetComfort, LabelCenter, um,
                             CenterTemp(VerticalFactorAt(z.v_S - z.v_PathFromDiffuser)), q);
                z.v_HasComfortIntersection = true;
            }
            // Downward wall jets never turn back a true result, whether they entered or not.
            return false;
        }
        const bool leftAlongFloor =
            z.v_ZoneType == TMoveDirection::XDecreases && z.v_Flow == TJetFlow::RightOnly;
        const bool rightAlongFloor =
            z.v_ZoneType == TMoveDirection::XIncreases && z.v_Flow == TJetFlow::LeftOnly;
        // The floor-edge case needs q at most Tolerance above the comfort bottom and within 0.02
        // inside the edge the jet enters. Example: moving left with c2 = 4, q.X = 3.99 counts, but
        // 3.97 does not.
        const bool atEdge =
            q.Y <= comfort.P1.Y + Tolerance && ((leftAlongFloor && q.X <= c2 && q.X > c2 - 0.02) ||
                                                (rightAlongFloor && q.X >= c1 && q.X < c1 + 0.02));
        if (!atEdge)
            return false;
        AddProbe(SpeedWallJetComfort, leftAlongFloor ? LabelTrailing : LabelLeading, um,
                 CenterTemp(1), q);
        // The end marker and the floor walk both start from q, so they run before the zone is
        // flagged. The floor walk then samples the grid along the floor from this point.
        AddJetEndMarker();
        FeedFloorResidualData();
        z.v_HasComfortIntersection = true;
        return !z.v_IsPrimary;
    }

    // For vertical jets, the temperature factor blends the vertical factor at the path length from
    // the diffuser with the absolute angle. All other jets use 1.
    const double factor =
        JetKinds::IsVertical(z.v_JetType)
            ? JetLaws::AngleBlend(VerticalFactorAt(z.v_S - z.v_PathFromDiffuser), z.v_AbsAngle)
            : 1;
    const double centerTemp = CenterTemp(factor);
    const bool steep = std::abs(z.v_BlowAngle) >= SteepAngle;
    const bool leftOrDown = q.X <= line[line.size() - 3].X;
    // The label is Trailing when exactly one of "moving left" and "steep" holds. Example: a
    // shallow jet moving left gets Trailing, a steep jet moving left gets Leading.
    const int fromAbove = leftOrDown != steep ? LabelTrailing : LabelLeading;
    // Three ways in, tried in order: crossing c1 below the top while the zone moves towards larger
    // x gives Trailing, crossing c2 below the top while it moves towards smaller x gives Leading,
    // and crossing the top inside [c1, c2] gives the fromAbove label.
    auto entry = [&](const TZonePoint& From, const TZonePoint& To) -> std::optional<int> {
        if (To.Y < top && From.X < c1 && To.X >= c1 && z.v_ZoneType == TMoveDirection::XIncreases)
            return LabelTrailing;
        if (To.Y < top && From.X > c2 && To.X <= c2 && z.v_ZoneType == TMoveDirection::XDecreases)
            return LabelLeading;
        if (Between(To.X, c1, c2) && From.Y > top && To.Y <= top)
            return fromAbove;
        return std::nullopt;
    };

    if (const std::optional<int> label = entry(p, q)) {
        AddProbe(SpeedCenterComfort, *label, um, centerTemp, q);
        // After each new comfort probe, only this zone's fastest comfort probes are kept.
        KeepFastestProbe();
        z.v_HasComfortIntersection = true;
    }
    for (std::size_t i = 0; i < z.v_Contours.size(); ++i) {
        TContour& contour = z.v_Contours[i];
        if (contour.Velocity <= 0)
            continue;
        // The loop stops at this contour, so no contour after it is checked in this call.
        if (contour.Points[0].size() < 2 || contour.Points[1].size() < 2 || contour.HasIntersection)
            break;
        // The side whose end lies lower is tested; on equal heights side 0 is used.
        const TZonePoints& lower = contour.Points[0].back().Y <= contour.Points[1].back().Y
                                       ? contour.Points[0]
                                       : contour.Points[1];
        const TZonePoint& to = lower.back();
        if (const std::optional<int> label = entry(lower[lower.size() - 2], to)) {
            const double v = contour.Velocity;
            // The probe type is offset by the contour index. Its temperature lies between room
            // temperature and centre temperature according to v relative to um.
            AddProbe(SpeedContourComfort + static_cast<int>(i), *label, v,
                     JetLaws::TempAtSpeed(z.GetSource().RoomTemp, centerTemp, v, um), to);
            KeepFastestProbe();
            contour.HasIntersection = true;
            z.v_HasComfortIntersection = true;
        }
    }
    return false;
}

// Works in two passes: first it finds the highest speed among this zone's comfort probes, then it
// erases the slower ones. Probes tied at the top all stay. Example: speeds 0.3, 0.5 and 0.5 leave
// both 0.5 probes. KeepFastestProbe only covers contour types up to index 3.
void TSpeedPath::KeepFastestProbe()
{
    TSpeedDataList& probes = v_Run.Probes();
    auto ofZone = [this](const TSpeedData& Probe) {
        return Probe.Zone == &v_Zone && Probe.SpeedType >= SpeedCenterComfort &&
               Probe.SpeedType <= SpeedContourComfort + 3;
    };
    double fastest = 0;
    for (const TSpeedData& probe : probes)
        if (ofZone(probe))
            fastest = std::max(fastest, probe.SpeedAtPoint);
    std::erase_if(probes, [&](const TSpeedData& Probe) {
        return ofZone(Probe) && Probe.SpeedAtPoint < fastest;
    });
}

// Nothing is checked once the primary path has reached an exhaust. Each grille is classed by where
// it sits: left wall, right wall, floor, ceiling or inside the section, in that order. A grille
// within 0.02 of both a wall and the floor therefore counts as a wall grille.
void TSpeedPath::CheckExhausts(double um)
{
    const TZone& z = v_Zone;
    if (v_Primary.v_ExhaustReached || z.v_CenterLine.size() < 3)
        return;
    const TZonePoint c = z.v_CenterLine.back();
    // The far corner of the view rectangle serves as the section's width and height.
    const double width = z.v_ViewRect.P2.X;
    const double height = z.v_ViewRect.P2.Y;
    for (TSimExhaust& exhaust : v_Run.Exhausts()) {
        const TZonePoint e = exhaust.P;
        TZonePoint corner;
        TZonePoint offset;
        int label = LabelLeading;
        bool sideWall = false;
        if (e.X <= 0.02) {
            // For a left-wall grille at (0, 1.2), the capture square spans x 0 to 0.3 and y 1.05
            // to 1.35, and the probe point is (0.1, 1.2).
            corner = {e.X, e.Y - 0.15};
            offset = {0.1, 0};
            sideWall = true;
        } else if (e.X >= width - 0.02) {
            corner = {e.X - CaptureBox, e.Y - 0.15};
            offset = {-0.1, 0};
            label = LabelTrailing;
            sideWall = true;
        } else if (e.Y <= 0.02) {
            corner = {e.X - 0.15, e.Y};
            offset = {0, 0.1};
        } else if (e.Y >= height - 0.02) {
            corner = {e.X - 0.15, e.Y - CaptureBox};
            offset = {0, -0.1};
        } else {
            // A grille inside the section: only a jet going down passes its height.
            if (z.v_ZoneType == TMoveDirection::YDecreases && std::abs(c.Y - e.Y) < 0.03 &&
                !exhaust.Used && !v_Primary.v_ExhaustReached) {
                exhaust.Used = true;
                v_Primary.v_ExhaustReached = true;
                // leftHalf is true when the centre lies at or right of mid-width (c.X >= width /
                // 2). In that case the probe point goes 0.3 to its left and gets the Leading
                // label.
                const bool leftHalf = c.X >= width - c.X;
                // This probe stores the grille's coordinates in its speed and temperature slots.
                v_Run.Probes().push_back({SpeedExhaustHeight,
                                          &v_Zone,
                                          leftHalf ? LabelLeading : LabelTrailing,
                                          e.X,
                                          e.Y,
                                          {leftHalf ? c.X - 0.3 : c.X + 0.3, c.Y}});
            }
            continue;
        }
        const TZonePoint at{e.X + offset.X, e.Y + offset.Y};
        if (Between(c.X, corner.X, corner.X + CaptureBox) &&
            Between(c.Y, corner.Y, corner.Y + CaptureBox)) {
            // Reaching a grille sets the primary's flag, which makes later calls return at once.
            // The loop still goes on to the remaining grilles in this call.
            v_Primary.v_ExhaustReached = true;
            AddProbe(SpeedExhaust, label, um, CenterTemp(1), at);
            continue;
        }
        // Used only blocks the near probe; a used grille can still capture the jet.
        if (exhaust.Used)
            continue;
        const double along = sideWall ? std::abs(c.X - e.X) : std::abs(c.Y - e.Y);
        const bool inLine = sideWall ? std::abs(c.Y - e.Y) < 0.03 : std::abs(c.X - e.X) <= 0.02;
        // A near probe needs the centre 0.3 to 0.6 out from the grille, both ends excluded, and in
        // line with it. Example: a left-wall grille at (0, 1.2) and a centre at (0.45, 1.21)
        // qualify.
        if (inLine && along > 0.3 && along < 0.6) {
            exhaust.Used = true;
            AddProbe(SpeedExhaustNear, label, um, 0, at);
        }
    }
}

// Writes the centre sample at the end of the centre line. For each contour it writes the end of
// each side with the contour speed and its interpolated temperature, and links it to the centre.
// Contours with a speed that is not positive (NaN included) or above um are skipped.
void TSpeedPath::FeedResidualData(double um, double e)
{
    TResidualData* residual = v_Run.Residual();
    const TZone& z = v_Zone;
    if (!residual || z.v_CenterLine.empty())
        return;
    const double centerTemp = CenterTemp(e);
    const TZonePoint centre = z.v_CenterLine.back();
    residual->SetData(centre, um, centerTemp);
    for (const TContour& contour : z.v_Contours) {
        const double v = contour.Velocity;
        if (!(v > 0) || v > um)
            continue;
        const double temp = JetLaws::TempAtSpeed(z.GetSource().RoomTemp, centerTemp, v, um);
        for (const TZonePoints& side : contour.Points) {
            if (side.empty())
                continue;
            residual->SetData(side.back(), v, temp);
            residual->InitSpeedData(side.back(), centre, v);
        }
    }
}

// Walks along the floor from the centre line's end, one grid step per cell. It stops past the far
// comfort edge, when the centre speed falls below 0.05 or turns NaN, or after MaxSteps cells. Each
// cell writes the centre sample plus one sample per slower contour, placed at the zone start
// height plus that contour's half width.
void TSpeedPath::FeedFloorResidualData()
{
    TResidualData* residual = v_Run.Residual();
    const TZone& z = v_Zone;
    if (!residual || z.v_CenterLine.empty())
        return;
    const double step = residual->GetStep();
    const bool movingLeft = z.v_ZoneType == TMoveDirection::XDecreases;
    const double c1 = z.v_ComfortRect.P1.X;
    const double c2 = z.v_ComfortRect.P2.X;
    const double roomTemp = z.GetSource().RoomTemp;
    TZonePoint point = z.v_CenterLine.back();
    double S = z.v_S;
    // The grid has at most a few hundred cells across, far below this bound.
    for (int cell = 0; cell < TSpeedPath::MaxSteps; ++cell) {
        // The far edge is c1 when moving left and c2 when moving right.
        if (movingLeft ? point.X < c1 : point.X > c2)
            break;
        const double u = JetLaws::CenterVelocity(z.v_u0, z.v_K1, 1, z.v_h0, S);
        if (!(u >= 0.05))
            break;
        const double centerTemp =
            JetLaws::CenterTemperature(roomTemp, z.GetSource().JetTemp, Kt(), 1, z.v_h0, S);
        residual->SetData(point, u, centerTemp);
        for (const TContour& contour : z.v_Contours) {
            const double v = contour.Velocity;
            if (!(v > 0) || v >= u)
                continue;
            const double y = z.v_Start.Y + JetLaws::ContourHalfWidth(z.v_CC, S - z.v_x0, v, u);
            residual->SetData({point.X, y}, v, JetLaws::TempAtSpeed(roomTemp, centerTemp, v, u));
        }
        // Only the first cell keeps the centre line's height; every later cell is placed at y = 0.
        // S grows by one step per cell.
        point = {point.X + (movingLeft ? -step : step), 0};
        S += step;
    }
}

// Adds a marker only when the centre line ends within 0.02 of either comfort x edge or just above
// the view bottom. It scans contours from last to first and marks only the first usable one. A
// contour is usable when its speed is positive, both sides have points and side 0 is as long as
// the centre line. The end of side 1 goes into the speed and temperature slots.
void TSpeedPath::AddJetEndMarker()
{
    const TZone& z = v_Zone;
    const TZonePoints& line = z.v_CenterLine;
    if (line.empty())
        return;
    const TZonePoint q = line.back();
    const bool atEdge = std::abs(q.X - z.v_ComfortRect.P1.X) <= 0.02 ||
                        std::abs(q.X - z.v_ComfortRect.P2.X) <= 0.02 ||
                        q.Y <= z.v_ViewRect.P1.Y + 0.02;
    if (!atEdge)
        return;
    for (auto contour = z.v_Contours.rbegin(); contour != z.v_Contours.rend(); ++contour) {
        const TZonePoints& side0 = contour->Points[0];
        const TZonePoints& side1 = contour->Points[1];
        if (contour->Velocity <= 0 || side0.empty() || side1.empty() || side0.size() != line.size())
            continue;
        AddProbe(SpeedJetEnd, LabelLeading, side1.back().X, side1.back().Y, side0.back());
        return;
    }
}
