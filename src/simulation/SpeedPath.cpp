/*
 * Steps the jet of one zone along a local axis A, in the direction of motion, with a sideways
 * offset B. MapPoint turns each local point into a plane point. Run first sets up the start
 * (offset, possible attachment to a surface), the signed blow angle and the separation distance.
 * Each step then blends K1 and CC, finds the offset for the jet type, maps and tests the point,
 * advances the path S, and derives the centre velocity. It then adds contours or probes and checks
 * the comfort zone. After the loop the path either ends with a marker or hands over to a secondary
 * zone. TSpeedPath is a friend of TZone and writes the zone's fields directly, so the zone's state
 * changes as the path runs.
 */
#include "simulation/SpeedPath.h"

#include "simulation/AirProperties.h"
#include "simulation/JetLaws.h"
#include "simulation/SimRun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A 1 mm allowance is used in every edge and height comparison.
constexpr double Tolerance = 0.001;
// The loop ends once the centre velocity is not above this value. It is also the velocity used
// when a vertical factor comes out 0 or below.
constexpr double StopSpeed = 0.01;
constexpr double Sqrt2 = std::numbers::sqrt2;
// 5°, radians.
constexpr double NearVertical = 0.08726646259971647885;

// This rounds to the nearest millimetre under the default rounding mode, so points from different
// steps that share a position compare equal.
double RoundToMillimetre(double Value)
{
    return std::nearbyint(Value * 1000) / 1000;
}

// x^p keeping the sign of x, so that a jet blown below the horizontal has a real trajectory.
double SignedPow(double X, double P)
{
    // For example, SignedPow(-4, 2.5) is -32, where pow alone would give NaN.
    return X < 0 ? -std::pow(-X, P) : std::pow(X, P);
}

} // namespace

// The Prandtl number is taken once, at room temperature.
TSpeedPath::TSpeedPath(TZone& Zone, TZone& Primary, TSimRun& Run)
    : v_Zone(Zone), v_Primary(Primary), v_Run(Run),
      v_Prandtl(TAirProperties::Prandtl(Zone.GetSource().RoomTemp))
{
}

// ---- set-up ----

double TSpeedPath::GetStartOffset()
{
    // For displacement units, the origin moves inward by the unit width: an origin at x = 0 moves
    // to x = w, and any other moves to x − w (6 becomes 5.5 for w 0.5). S starts at x0 = K1·h0,
    // and half the unit height is returned as the offset.
    TZone& z = v_Zone;
    const TJetSource& source = z.GetSource();
    if (source.Category == CategoryDisplacement) {
        const double w = source.DisplacementWidth > 0 ? source.DisplacementWidth : Step;
        z.v_Origin.X = z.v_Origin.X == 0 ? w : z.v_Origin.X - w;
        z.v_Start = z.v_Origin;
        z.v_x0 = z.v_K1 * z.v_h0;
        z.v_S = z.v_x0;
        return source.DisplacementHeight / 2;
    }
    // Wall jets run along the surface with no sideways offset.
    if (JetKinds::IsWall(z.v_JetType))
        return 0;
    const TDeviceSimData& sim = z.v_Device.Sim;
    bool rotated = sim.Rotated;
    // Duct rows or columns, views 3 and 4, and views 1 or 2 with source view 1 each swap the
    // device's rotated flag.
    if (source.DuctRowsOrCols != 0 || sim.View == 3 || sim.View == 4 ||
        ((sim.View == 1 || sim.View == 2) && source.SimView == 1))
        rotated = !rotated;
    double size = 0;
    // A diameter wins. Otherwise a slot not blowing perpendicular, or a rotated device, uses its
    // width; anything else uses its length.
    if (source.Info.Diam > 0)
        size = source.Info.Diam;
    else if ((source.Category == CategorySlot && z.v_Flow != TJetFlow::Perpendicular) || rotated)
        size = source.Info.Width;
    else
        size = source.Info.Length;
    // A device within 3 cm of the floor puts its offset below the centre line.
    return sim.Y < 0.03 ? -size / 2 : size / 2;
}

bool TSpeedPath::AttachToSurface()
{
    TZone& z = v_Zone;
    const double W = z.v_ViewRect.P2.X;
    const double H = z.v_ViewRect.P2.Y;
    const double dx = z.v_Device.Sim.X;
    const double dy = z.v_Device.Sim.Y;
    const bool vertical = JetKinds::IsVertical(z.v_JetType);
    // Near means within 2 cm of a wall or surface; within means inside a 0.3 m band, widened by 1
    // mm.
    auto near = [](double Value, double Target) { return std::abs(Value - Target) <= 0.02; };
    auto within = [](double Value, double Low, double High) {
        return Value >= Low - Tolerance && Value <= High + Tolerance;
    };
    // R1 and R2 say whether the blow angle lets the jet attach, and clear it when it does.
    auto ruleAtCeiling = [&]() {
        // If the section rises above the original rectangle, only an unangled jet attaches, and
        // the rectangle is then restored and stretched to the ceiling. Otherwise any angle of 0 or
        // above attaches.
        if (H > z.v_AltZoneRect.P2.Y + Tolerance) {
            if (z.v_BlowAngle != 0)
                return false;
            z.v_ZoneRect = z.v_AltZoneRect;
            z.v_ZoneRect.P2.Y = H;
            return true;
        }
        return z.v_BlowAngle >= 0;
    };
    auto ruleAtFloor = [&]() {
        // A zone reaching down to the floor attaches at any angle of 0 or below. Otherwise the
        // same unangled rule applies.
        if (z.v_ZoneRect.P1.Y <= Tolerance)
            return z.v_BlowAngle <= 0;
        if (z.v_BlowAngle != 0)
            return false;
        z.v_ZoneRect = z.v_AltZoneRect;
        z.v_ZoneRect.P2.Y = H;
        return true;
    };
    const TJetFlow flow = z.v_Flow;
    const TMoveDirection type = z.v_ZoneType;
    auto is = [&](TJetFlow Flow, TMoveDirection Type) { return flow == Flow && type == Type; };
    bool attached = false;
    // Each branch pairs a device corner with the flow and direction that runs along the nearest
    // ceiling, floor or wall. The start is moved onto that surface before the rule is known and is
    // put back when attachment fails.
    if (within(dy, H - 0.3, H) && near(dx, 0) &&
        is(TJetFlow::RightOnly, TMoveDirection::XIncreases)) {
        attached = ruleAtCeiling();
        z.v_Start.Y = H;
    } else if (within(dy, H - 0.3, H) && near(dx, W) &&
               is(TJetFlow::LeftOnly, TMoveDirection::XDecreases)) {
        // A device at the right wall also needs its rectangle to reach the ceiling.
        attached = z.v_ZoneRect.P2.Y >= H - Tolerance && ruleAtCeiling();
        z.v_Start.Y = H;
    } else if (within(dy, 0, 0.3) && near(dx, 0) &&
               is(TJetFlow::LeftOnly, TMoveDirection::XIncreases)) {
        attached = ruleAtFloor();
        z.v_Start.Y = 0;
    } else if (within(dy, 0, 0.3) && near(dx, W) &&
               is(TJetFlow::RightOnly, TMoveDirection::XDecreases)) {
        attached = ruleAtFloor();
        z.v_Start.Y = 0;
    } else if (near(dy, H) && within(dx, 0, 0.3) &&
               is(TJetFlow::LeftOnly, TMoveDirection::YDecreases)) {
        attached = !vertical || z.v_BlowAngle <= 0;
        z.v_Start.X = 0;
    } else if (near(dy, H) && within(dx, W - 0.3, W) &&
               is(TJetFlow::RightOnly, TMoveDirection::YDecreases)) {
        attached = !vertical || z.v_BlowAngle >= 0;
        z.v_Start.X = W;
    } else if (near(dy, 0) && within(dx, 0, 0.3) &&
               is(TJetFlow::RightOnly, TMoveDirection::YIncreases)) {
        attached = true;
        z.v_Start.X = 0;
    } else if (near(dy, 0) && within(dx, W - 0.3, W) &&
               is(TJetFlow::LeftOnly, TMoveDirection::YIncreases)) {
        attached = true;
        z.v_Start.X = W;
    }
    if (!attached) {
        z.v_Start = z.v_Origin;
        return false;
    }
    // An attached jet follows the surface, so its angle is cleared.
    z.v_BlowAngle = 0;
    z.v_AbsAngle = 0;
    return true;
}

void TSpeedPath::SetupStart()
{
    TZone& z = v_Zone;
    // A primary path starts one step out, with the previous point at the device. A secondary
    // starts at its collision point with the previous point one step behind, so its first step
    // grows by Step.
    v_Cur = {Step, 0};
    v_Prev = {0, 0};
    v_W = 0;
    if (!z.v_IsPrimary) {
        v_Cur = {0, 0};
        v_Prev = {-Step, 0};
        return;
    }
    v_W = GetStartOffset();
    // Wall jets and displacement units add no initial point at the device.
    if (JetKinds::IsWall(z.v_JetType) || z.GetSource().Category == CategoryDisplacement)
        return;
    AddCenterPoint({0, 0}, v_W);
    // The first centre point is kept even when attachment fails.
    if (!AttachToSurface())
        return;
    v_Attached = true;
    // Attaching turns the jet into its wall type and scales K1 by √2, so 5 becomes about 7.07.
    // Stepping resumes 0.3 m along, after a second point at the surface start.
    z.v_JetType = JetKinds::WallTypeOf(z.v_JetType);
    z.v_CC = JetKinds::SpreadCoefficient(z.v_JetType);
    z.v_K1 *= Sqrt2;
    z.v_K1New = z.v_K1;
    AddCenterPoint({0, 0}, v_W);
    v_Cur = {0.3, 0};
}

double TSpeedPath::SignedBlowAngle() const
{
    const TZone& z = v_Zone;
    if (z.v_BlowAngle == 0)
        return 0;
    if (!JetKinds::IsVertical(z.v_JetType))
        return z.v_ViewRect.P2.Y > z.v_ZoneRect.P2.Y + Tolerance ? -z.v_BlowAngle : z.v_BlowAngle;
    // A vertical butterfly jet flips when its rectangle's left edge is away from the origin; other
    // vertical jets flip when the device is swapped.
    const bool negate = z.GetSource().Butterfly
                            ? std::abs(z.v_ZoneRect.P1.X - z.v_Origin.X) > Tolerance
                            : z.v_Device.Swapped;
    return negate ? -z.v_BlowAngle : z.v_BlowAngle;
}

double TSpeedPath::SeparationForRun()
{
    const TZone& z = v_Zone;
    const TJetSource& source = z.GetSource();
    const bool alongWall = JetKinds::IsWall(z.v_JetType) && JetKinds::IsAlongWall(z.v_ZoneType);
    const bool aboveFloor = z.v_Start.Y > Tolerance;
    const bool belowCeiling = z.v_Start.Y < z.v_ViewRect.P2.Y - Tolerance;
    // A jet may separate if it is cold and above the floor, warm and below the ceiling, or at room
    // temperature.
    const bool separates = (source.JetTemp < source.RoomTemp && aboveFloor) ||
                           (source.JetTemp > source.RoomTemp && belowCeiling) ||
                           source.JetTemp == source.RoomTemp;
    // Only primary zones that are not wall jets moving along a wall get a separation distance.
    // Every other zone loses its start offset and gets NoSeparation.
    if (z.v_IsPrimary && !alongWall && separates)
        return JetLaws::SeparationDistance(z.v_JetType, z.v_h0, z.v_K1, z.v_Ar0, Kt());
    v_W = 0;
    return JetLaws::NoSeparation;
}

// ---- geometry ----

TZonePoint TSpeedPath::MapPoint(double A, double B, bool* Inside) const
{
    const TZone& z = v_Zone;
    TZonePoint p = z.v_Start;
    // Local A runs along the zone's direction and B across it. For example, start (5, 3),
    // YDecreases, A 1 and B 0.2 give (5.2, 2).
    switch (z.v_ZoneType) {
    case TMoveDirection::XIncreases:
        p = {p.X + A, p.Y + B};
        break;
    case TMoveDirection::YDecreases:
        p = {p.X + B, p.Y - A};
        break;
    case TMoveDirection::XDecreases:
        p = {p.X - A, p.Y + B};
        break;
    case TMoveDirection::YIncreases:
        p = {p.X - B, p.Y + A};
        break;
    }
    p = {RoundToMillimetre(p.X), RoundToMillimetre(p.Y)};
    const TZoneRect& r = z.v_ZoneRect;
    const bool inside = p.X >= r.P1.X - Tolerance && p.X <= r.P2.X + Tolerance &&
                        p.Y >= r.P1.Y - Tolerance && p.Y <= r.P2.Y + Tolerance;
    if (Inside)
        *Inside = inside;
    // A point within the tolerance counts as inside but is put on the edge, so that no
    // point of a jet lies outside the section, not even a millimetre below the floor.
    return {std::clamp(p.X, r.P1.X, r.P2.X), std::clamp(p.Y, r.P1.Y, r.P2.Y)};
}

void TSpeedPath::AddCenterPoint(const TLocal& Point, double W)
{
    TZone& z = v_Zone;
    z.v_CenterLine.push_back(MapPoint(Point.A, Point.B));
    for (TContour& contour : z.v_Contours) {
        // Unused contours get no points. Each used contour starts its two sides W either side of
        // the centre point.
        if (contour.Velocity <= 0)
            continue;
        contour.Points[0].push_back(MapPoint(Point.A, Point.B - W));
        contour.Points[1].push_back(MapPoint(Point.A, Point.B + W));
    }
}

void TSpeedPath::AddContourPoints(double um)
{
    TZone& z = v_Zone;
    // k is the slope of the last step. The half-width is laid along the step's normal: t =
    // h/√(k²+1), and each side moves by (±t·k, ∓t). A step with k = 0 puts the sides at B ∓ h.
    const double da = v_Cur.A - v_Prev.A;
    const double k = da != 0 ? (v_Cur.B - v_Prev.B) / da : 0;
    const double norm = std::sqrt(k * k + 1);
    for (TContour& contour : z.v_Contours) {
        if (contour.Velocity <= 0 || contour.ContourEnded)
            continue;
        // A contour closes once its velocity reaches the centre velocity. A zero or NaN centre
        // velocity closes it too.
        if (!(um > 0) || contour.Velocity / um >= 1) {
            contour.ContourEnded = true;
            continue;
        }
        // The half-width is measured from the virtual origin x0, not from the device.
        const double h = JetLaws::ContourHalfWidth(z.v_CC, z.v_S - z.v_x0, contour.Velocity, um);
        const double t = h / norm;
        contour.Points[0].push_back(MapPoint(v_Cur.A + t * k, v_Cur.B - t - v_W));
        contour.Points[1].push_back(MapPoint(v_Cur.A - t * k, v_Cur.B + t + v_W));
    }
}

void TSpeedPath::UpdateTempContours(double um)
{
    TZone& z = v_Zone;
    const TJetSource& source = z.GetSource();
    const double r = source.RoomTemp;
    const double j = source.JetTemp;
    // The centre temperature is capped so it never passes the jet temperature. For example, room
    // 20, jet 30 and Kt·h0/S 0.5 give 25; a contour at 23 then gets ratio 0.6 and velocity
    // 0.36·um.
    double tm = r + Kt() * (z.v_h0 / z.v_S) * (j - r);
    tm = j >= r ? std::min(tm, j) : std::max(tm, j);
    const auto& temps = v_Run.GetContourTemps();
    for (std::size_t i = 0; i < z.v_Contours.size(); ++i) {
        double value = 0;
        // When the centre temperature equals room temperature, every contour velocity is 0, and
        // AddContourPoints then skips them all.
        if (temps[i] > 0 && tm != r) {
            const double ratio = (temps[i] - r) / (tm - r);
            value = um * ratio * ratio;
        }
        z.v_Contours[i].Velocity = value;
    }
}

// ---- jet laws at the current state ----

double TSpeedPath::Kt() const
{
    return JetLaws::TempCoefficient(v_Zone.v_K1, v_Prandtl);
}

double TSpeedPath::Trajectory(double A) const
{
    const TZone& z = v_Zone;
    const TJetSource& source = z.GetSource();
    const double alpha = v_Alpha;
    const double h0 = z.v_h0;
    const double K1 = z.v_K1;
    // The offset is the straight line of the blow angle plus a buoyancy curve that depends on the
    // jet family.
    const double straight = A * std::tan(alpha);
    const double buoyancy = JetLaws::BuoyancyTerm(z.v_Ar0, source.RoomTemp, v_Prandtl);
    double c = std::cos(alpha);
    switch (JetKinds::Family(z.v_JetType)) {
    case 0: {
        const bool vertical = JetKinds::IsVertical(z.v_JetType);
        // c is negated for negative angles, so that the signed power bends the curve to the side
        // the jet is blown.
        if (alpha < 0 && (vertical || source.Butterfly))
            c = -c;
        // A vertical jet with negative Ar0 bends linearly; every other jet of this family follows
        // the cube.
        const double exponent = vertical && z.v_Ar0 < 0 ? 1 : 3;
        return 0.47 * Kt() / (K1 * K1) * h0 * z.v_Ar0 * SignedPow(A / (h0 * c), exponent) +
               straight;
    }
    case 1:
        if (alpha < 0 && source.Butterfly)
            c = -c;
        return buoyancy * (0.26666666666666666668 / K1) * h0 * SignedPow(A * c / h0, 2.5) +
               straight;
    default: {
        if (source.Butterfly)
            c = alpha < 0 ? -1 : 1;
        // Without a diameter the circle of the same area stands in.
        const double diameter =
            source.SelDiam > 0 ? source.SelDiam : 2000 * std::sqrt(z.v_Ak / std::numbers::pi);
        return buoyancy / (6 * K1 * (diameter / 2000) * h0) * std::pow(A / c, 3) + straight;
    }
    }
}

double TSpeedPath::CenterTemp(double e) const
{
    const TZone& z = v_Zone;
    return JetLaws::CenterTemperature(z.GetSource().RoomTemp, z.GetSource().JetTemp, Kt(), e,
                                      z.v_h0, z.v_S);
}

bool TSpeedPath::BuoyancyAgainstJet() const
{
    const TJetSource& source = v_Zone.GetSource();
    // A jet that starts above the floor meets opposing buoyancy when the room is not warmer than
    // the jet; one at floor level meets it when the room is warmer.
    if (v_Zone.v_Start.Y > Tolerance)
        return source.RoomTemp <= source.JetTemp;
    return source.RoomTemp > source.JetTemp;
}

double TSpeedPath::VerticalFactorAt(double s) const
{
    const TZone& z = v_Zone;
    return JetLaws::VerticalFactor(z.v_JetType, Kt(), z.v_K1, z.v_Ar0, s, z.v_h0,
                                   BuoyancyAgainstJet());
}

// ---- the stepping loop ----

void TSpeedPath::Run()
{
    TZone& z = v_Zone;
    // The negated tests also stop the path when any of these values is NaN.
    if (!(z.v_u0 > 0) || !(z.v_h0 > 0) || !(z.v_K1 > 0))
        return;
    const TJetSource& source = z.GetSource();
    z.v_WallReached = false;
    // S0 marks where the current K1 transition begins.
    v_S0 = z.v_S;
    SetupStart();
    v_Alpha = SignedBlowAngle();
    v_xs = SeparationForRun();
    v_L = JetLaws::TransitionLength(z.v_JetType, z.v_h0);
    v_K1Old = z.v_K1;
    z.v_K1New = z.v_K1;
    v_CCOld = z.v_CC;
    v_CCNew = z.v_CC;
    v_RadialB = 0;

    double um = 0;
    bool metEdge = false;
    bool stopped = false;
    for (int step = 0; step < MaxSteps; ++step) {
        // K1 and CC move linearly over L from S0. For example, K1 7.07 toward 5 with L 1 and 0.25
        // m gone gives about 6.55. Once the full length has been covered, the new values hold and
        // K1Old is updated, so blending stops.
        if (z.v_K1New != v_K1Old) {
            const double part = (z.v_S - v_S0) / v_L;
            if (part >= 1) {
                z.v_K1 = z.v_K1New;
                z.v_CC = v_CCNew;
                v_K1Old = z.v_K1New;
            } else {
                z.v_K1 = v_K1Old + (z.v_K1New - v_K1Old) * part;
                z.v_CC = v_CCOld + (v_CCNew - v_CCOld) * part;
            }
        }

        // The offset of this step and how far the path grows.
        double b = 0;
        double grow = Step;
        double e = 1;
        bool alongPath = false;
        // Wall types keep offset 0 and grow by Step, running straight along their surface.
        switch (z.v_JetType) {
        case TJetType::CompactFree:
        case TJetType::LinearFree:
        case TJetType::RadialFree:
            b = Trajectory(v_Cur.A);
            alongPath = true;
            break;
        case TJetType::CompactVertFree: {
            e = VerticalFactorAt(z.v_S + Step);
            const double offset = Trajectory(v_Cur.A);
            // A compact vertical jet follows its curve only while the offset does not point
            // against the blow angle.
            if (v_Alpha != 0 && !(offset * v_Alpha < 0)) {
                b = offset;
                alongPath = true;
            }
            break;
        }
        case TJetType::LinearVertFree:
            e = VerticalFactorAt(z.v_S + Step);
            if (v_Alpha != 0) {
                b = Trajectory(v_Cur.A);
                alongPath = true;
            }
            break;
        case TJetType::RadialVertFree:
            e = VerticalFactorAt(z.v_S + Step);
            // Beyond 5°, a radial vertical jet keeps its outermost offset so far, so its path
            // never turns back.
            if (std::abs(v_Alpha) > NearVertical) {
                const double offset = Trajectory(v_Cur.A);
                v_RadialB =
                    v_Alpha >= 0 ? std::max(v_RadialB, offset) : std::min(v_RadialB, offset);
                b = v_RadialB;
                alongPath = true;
            }
            break;
        default:
            break;
        }
        // A curved path grows by the chord of this step.
        if (alongPath)
            grow = std::hypot(v_Cur.A - v_Prev.A, b - v_Prev.B);

        bool inside = true;
        const TZonePoint point = MapPoint(v_Cur.A, b, &inside);
        // The first exit from the rectangle is recorded and the clamped point still joins the
        // centre line. A second exit ends the loop at the edge.
        if (!inside) {
            if (z.v_WallReached) {
                metEdge = true;
                break;
            }
            z.v_WallReached = true;
        }
        z.v_CenterLine.push_back(point);
        v_Cur.B = b;
        z.v_S += grow;

        if (JetKinds::IsFree(z.v_JetType)) {
            um = JetLaws::CenterVelocity(z.v_u0, z.v_K1, 1, z.v_h0, z.v_S);
        } else if (JetKinds::IsVertical(z.v_JetType)) {
            // For vertical jets the factor is blended with the angle. A factor of 0 or below sets
            // a fixed low speed, which is 0.001 for radial jets.
            e = JetLaws::AngleBlend(e, z.v_AbsAngle);
            const double floorSpeed = z.v_JetType == TJetType::RadialVertFree ? 0.001 : StopSpeed;
            um = e > 0 ? JetLaws::CenterVelocity(z.v_u0, z.v_K1, e, z.v_h0, z.v_S) : floorSpeed;
        } else {
            um = JetLaws::CenterVelocity(z.v_u0, z.v_K1, 1, z.v_h0, z.v_S);
            if (JetKinds::IsAlongWall(z.v_ZoneType)) {
                // Along a wall, the factor uses only the distance travelled since the hand-over.
                const double factor = VerticalFactorAt(z.v_S - z.v_PathFromDiffuser);
                um = factor > 0 ? um * factor : StopSpeed;
            }
            // Past the separation distance a wall jet leaves its surface. The start moves to this
            // point, A returns to 0, the type becomes free, and K1 heads to K1/√2 over a new
            // transition length.
            if (v_Cur.A >= v_xs) {
                v_S0 = z.v_S;
                z.v_Start = point;
                v_Cur.A = 0;
                z.v_JetType = JetKinds::FreeTypeOf(z.v_JetType);
                v_K1Old = z.v_K1;
                z.v_K1New = z.v_K1 / Sqrt2;
                v_CCOld = z.v_CC;
                v_CCNew = JetKinds::SpreadCoefficient(z.v_JetType);
                v_L = JetLaws::TransitionLength(z.v_JetType, z.v_h0);
            }
        }
        um *= JetLaws::ParallelJetFactor(z.v_ParDevices, z.v_ParDistance, z.v_S);

        if (source.ForSpeed) {
            // Contour points are added only when the step has moved along A. Exhaust checks apply
            // only to jets off the surfaces.
            if (v_Cur.A != v_Prev.A)
                AddContourPoints(um);
            if (!JetKinds::IsWall(z.v_JetType))
                CheckExhausts(um);
            FeedResidualData(um, e);
        } else {
            // Temperature contours get fresh velocities before each outline step.
            UpdateTempContours(um);
            AddContourPoints(um);
        }
        // A comfort stop ends the path without any hand-over.
        if (CheckComfortZone(um)) {
            stopped = true;
            break;
        }
        v_Prev = v_Cur;
        v_Cur.A += Step;
        // The velocity test comes after advancing, so the last point is kept even when the speed
        // has dropped.
        if (!(um > StopSpeed))
            break;
    }

    if (v_Attached)
        SmoothStart();
    if (stopped)
        return;
    const bool wallOrVertical =
        JetKinds::IsWall(v_Primary.v_JetType) || JetKinds::IsVertical(v_Primary.v_JetType);
    // A wall or vertical primary takes two first-level secondary zones and any other primary takes
    // three. When that limit or the overall hand-over count is reached, the path ends with a
    // jet-end marker.
    const std::size_t limit = wallOrVertical ? 2 : 3;
    if (v_Primary.v_SecZone1.size() >= limit || v_Primary.v_SecondaryCount >= MaxSecondaryZones) {
        AddJetEndMarker();
        return;
    }
    // A hand-over happens only when the loop left the zone at its edge with speed to spare. A wall
    // jet continues along the next surface; a free jet is split at the wall.
    if (metEdge && um > StopSpeed) {
        if (JetKinds::IsWall(z.v_JetType))
            ContinueAsWallJet(um);
        else
            SplitAtWall(um);
    }
}
