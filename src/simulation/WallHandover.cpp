// Where a jet meets the edge of its zone: a wall jet turns the corner, a free jet splits into
// two wall jets; and the outline shaping that goes with it.
#include "simulation/SpeedPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double RadToDeg = 180 / std::numbers::pi;

// Corner classes are 0 to 3 and edge classes 4 to 7. ClassifyWallHit returns one of these, or -1.
enum THitClass
{
    HitTopRight = 0,
    HitBottomRight = 1,
    HitBottomLeft = 2,
    HitTopLeft = 3,
    HitRight = 4,
    HitBottom = 5,
    HitLeft = 6,
    HitTop = 7
};

// Cubic Hermite curve: T = 0 gives P0 and T = 1 gives P1, with M0 and M1 as the end tangents.
TZonePoint Hermite(const TZonePoint& P0, const TZonePoint& M0, const TZonePoint& P1,
                   const TZonePoint& M1, double T)
{
    const double t2 = T * T;
    const double t3 = t2 * T;
    const double h00 = 2 * t3 - 3 * t2 + 1;
    const double h10 = t3 - 2 * t2 + T;
    const double h01 = -2 * t3 + 3 * t2;
    const double h11 = t3 - t2;
    return {h00 * P0.X + h10 * M0.X + h01 * P1.X + h11 * M1.X,
            h00 * P0.Y + h10 * M0.Y + h01 * P1.Y + h11 * M1.Y};
}

// Direction of From -> To scaled to Length; zero for coinciding points.
TZonePoint Scaled(const TZonePoint& From, const TZonePoint& To, double Length)
{
    const double dx = To.X - From.X;
    const double dy = To.Y - From.Y;
    const double norm = std::hypot(dx, dy);
    if (!(norm > 0))
        return {0, 0};
    return {dx / norm * Length, dy / norm * Length};
}

// Replaces the corner between the second and third point by 15 curve segments.
void SmoothCorner(TZonePoints& Points)
{
    // Both tangents have the chord's length. m0 follows the direction of points 0 to 1, and m1 the
    // direction of points 2 to 3. k runs from 1 to 14, so 14 interior points go in and the two
    // ends stay.
    if (Points.size() < 5)
        return;
    const TZonePoint p0 = Points[1];
    const TZonePoint p1 = Points[2];
    const double chord = std::hypot(p1.X - p0.X, p1.Y - p0.Y);
    const TZonePoint m0 = Scaled(Points[0], Points[1], chord);
    const TZonePoint m1 = Scaled(Points[2], Points[3], chord);
    constexpr int Segments = 15;
    TZonePoints curve;
    for (int k = 1; k < Segments; ++k)
        curve.push_back(Hermite(p0, m0, p1, m1, static_cast<double>(k) / Segments));
    Points.insert(Points.begin() + 2, curve.begin(), curve.end());
}

} // namespace

// Classifies the centre line's end by the zone rectangle edges it lies within 0.02 of. Corners are
// tested first, and vertical jets report a corner as plain top or bottom. Single edges are tested
// in the order right, bottom, left, top. Example: an end at x = P2.X - 0.01 and mid-height gives
// HitRight.
int TSpeedPath::ClassifyWallHit() const
{
    const TZone& z = v_Zone;
    if (z.v_CenterLine.empty())
        return -1;
    constexpr double Reach = 0.02;
    const TZonePoint q = z.v_CenterLine.back();
    const TZoneRect& r = z.v_ZoneRect;
    const bool right = q.X >= r.P2.X - Reach;
    const bool left = q.X <= r.P1.X + Reach;
    const bool top = q.Y >= r.P2.Y - Reach;
    const bool bottom = q.Y <= r.P1.Y + Reach;
    const bool vertical = JetKinds::IsVertical(z.v_JetType);
    if (top && (right || left))
        return vertical ? HitTop : (right ? HitTopRight : HitTopLeft);
    if (bottom && (right || left))
        return vertical ? HitBottom : (right ? HitBottomRight : HitBottomLeft);
    if (right)
        return HitRight;
    if (bottom)
        return HitBottom;
    if (left)
        return HitLeft;
    if (top)
        return HitTop;
    return -1;
}

// The reference is taken before the pointer moves into the primary's list. The count rises before
// the nested path runs, and that run finishes before this call returns.
void TSpeedPath::RunSecondary(std::unique_ptr<TZone> Zone)
{
    TZone& zone = *Zone;
    v_Primary.v_SecZone1.push_back(std::move(Zone));
    ++v_Primary.v_SecondaryCount;
    TSpeedPath(zone, v_Primary, v_Run).Run();
}

// Continues a wall jet round the corner it reached. Without a wall hit, it only adds an end
// marker.
void TSpeedPath::ContinueAsWallJet(double um)
{
    TZone& z = v_Zone;
    const int hit = ClassifyWallHit();
    if (hit < 0) {
        AddJetEndMarker();
        return;
    }
    // Only the top-right, bottom-right and bottom-left corners choose their own direction. Every
    // other class, single edges included, takes the last choice of its table.
    TMoveDirection next;
    if (z.v_Flow == TJetFlow::RightOnly)
        next = hit == HitTopRight      ? TMoveDirection::YDecreases
               : hit == HitBottomRight ? TMoveDirection::XDecreases
               : hit == HitBottomLeft  ? TMoveDirection::YIncreases
                                       : TMoveDirection::XIncreases;
    else
        next = hit == HitTopRight      ? TMoveDirection::XDecreases
               : hit == HitBottomRight ? TMoveDirection::YIncreases
               : hit == HitBottomLeft  ? TMoveDirection::XIncreases
                                       : TMoveDirection::YDecreases;
    // A wall jet does not climb a wall.
    if (next == TMoveDirection::YIncreases) {
        AddJetEndMarker();
        return;
    }
    double K1 = z.v_K1;
    // Down a wall the jet went faster or slower than K1 says; go on from its speed.
    if (z.v_ZoneType == TMoveDirection::YDecreases)
        K1 = um / ((z.v_h0 / z.v_S) * z.v_u0);
    const TZonePoint q = z.v_CenterLine.back();
    // The new zone starts at the corner point with the same flow, jet type and spread, and carries
    // on from the path length S.
    RunSecondary(TZone::CreateSec(z, q.X, q.Y, z.v_Flow, next, z.v_JetType, z.v_S, K1, z.v_CC));
}

// Splits a free jet that hits a wall into a main wall jet and, when momentum is left, an opposite
// branch. Nothing happens without a hit or with fewer than three centre points.
void TSpeedPath::SplitAtWall(double um)
{
    TZone& z = v_Zone;
    const TZonePoints& line = z.v_CenterLine;
    const int hit = ClassifyWallHit();
    if (line.size() < 3 || hit < 0)
        return;
    // Direction comes from the step between the third-last and second-last points.
    const TZonePoint back = line[line.size() - 3];
    const TZonePoint last = line[line.size() - 2];
    const double dx = back.X - last.X;
    const double dy = back.Y - last.Y;

    // theta: the angle between the jet and the surface, 0-90°, the same for mirrored
    // impacts; the side of the main branch comes from the direction of the jet.
    double theta = 0;
    TMoveDirection main;
    TJetFlow flow;
    if (hit != HitBottom && hit != HitTop) {
        // Example: dx 0.1 and dy 0.1 give theta 45.
        theta = std::atan2(std::abs(dx), std::abs(dy)) * RadToDeg;
        const bool rightEdge = hit == HitTopRight || hit == HitBottomRight || hit == HitRight;
        // dy < 0: the step back goes down, the jet rises into the wall.
        const bool upwards = dy < 0;
        main = upwards ? TMoveDirection::YIncreases : TMoveDirection::YDecreases;
        flow = rightEdge == upwards ? TJetFlow::LeftOnly : TJetFlow::RightOnly;
    } else {
        theta = std::atan2(std::abs(dy), std::abs(dx)) * RadToDeg;
        const bool onFloor = hit == HitBottom;
        const TZoneRect& r = z.v_ZoneRect;
        bool leftwards;
        // An origin on the right edge always sends the main branch left, and one on the left edge
        // always sends it right. Otherwise dx > 0 means the earlier point lies to the right, so
        // the jet moves left.
        if (std::abs(z.v_Origin.X - r.P2.X) <= 0.02)
            leftwards = true;
        else if (std::abs(z.v_Origin.X - r.P1.X) <= 0.02)
            leftwards = false;
        else
            leftwards = dx > 0;
        main = leftwards ? TMoveDirection::XDecreases : TMoveDirection::XIncreases;
        flow = leftwards == onFloor ? TJetFlow::RightOnly : TJetFlow::LeftOnly;
    }
    // Up to 30 degrees the main branch takes all momentum. Beyond that its share falls linearly:
    // 60 gives 0.75 and 90 gives 0.5.
    const double mainPart = theta <= 30 ? 1 : 1.25 - theta / 120;

    const TJetType wallType = JetKinds::WallTypeOf(z.v_JetType);
    const double K1 = std::numbers::sqrt2 * z.v_K1New;
    const double CC = JetKinds::SpreadCoefficient(wallType);
    const TZonePoint q = line.back();
    auto branch = [&](TMoveDirection Direction, TJetFlow Flow, double Part) {
        std::unique_ptr<TZone> zone =
            TZone::CreateSec(z, q.X, q.Y, Flow, Direction, wallType, z.v_S, K1, CC);
        // Example: a share of 0.75 with h0 0.04 gives a branch h0 of 0.015.
        zone->v_h0 = Part * z.v_h0 / 2;
        RunSecondary(std::move(zone));
    };

    if (main == TMoveDirection::YIncreases) {
        CloseContoursAtWall(hit);
    } else {
        // The main branch runs first. Every zone it left in v_SecZone1, nested ones included, then
        // moves to v_SecZone2, and the list is cleared.
        branch(main, flow, mainPart);
        if (um > 0.05)
            CloseContoursAtWall(hit);
        for (std::unique_ptr<TZone>& zone : v_Primary.v_SecZone1)
            v_Primary.v_SecZone2.push_back(std::move(zone));
        v_Primary.v_SecZone1.clear();
    }
    // A main branch that runs upwards is never made, but its share still decides the opposite
    // branch.
    const TMoveDirection other = JetKinds::Opposite(main);
    // A branch without momentum is not made.
    if (other != TMoveDirection::YIncreases && 1 - mainPart > 0 &&
        v_Primary.v_SecondaryCount < MaxSecondaryZones)
        branch(other, JetKinds::OtherSide(flow), 1 - mainPart);
}

// Bends each contour with one side ending on the wall and the other off it. The free side loses
// its last point and curves to a point 0.02 from the centre on the wall, arriving square to it.
// The wall side runs along the wall towards that point. Bottom corners count as side walls unless
// the zone moves down.
void TSpeedPath::CloseContoursAtWall(int HitClass)
{
    TZone& z = v_Zone;
    TZonePoints& line = z.v_CenterLine;
    if (line.empty())
        return;
    const TZoneRect& r = z.v_ZoneRect;
    const bool movesDown = z.v_ZoneType == TMoveDirection::YDecreases;
    enum
    {
        Right,
        Left,
        Top,
        Floor
    } wall = Floor;
    if (HitClass == HitTopRight || HitClass == HitRight ||
        (HitClass == HitBottomRight && !movesDown))
        wall = Right;
    else if (HitClass == HitTopLeft || HitClass == HitLeft ||
             (HitClass == HitBottomLeft && !movesDown))
        wall = Left;
    else if (HitClass == HitTop)
        wall = Top;
    const bool verticalWall = wall == Right || wall == Left;
    auto onWall = [&](const TZonePoint& P) {
        switch (wall) {
        case Right:
            // The 1e-4 tolerance means a side counts as on the wall only when it ends exactly
            // there within rounding.
            return std::abs(P.X - r.P2.X) < 1e-4;
        case Left:
            return std::abs(P.X - r.P1.X) < 1e-4;
        case Top:
            return std::abs(P.Y - r.P2.Y) < 1e-4;
        default:
            return std::abs(P.Y - r.P1.Y) < 1e-4;
        }
    };
    const TZonePoint into = wall == Right  ? TZonePoint{1, 0}
                            : wall == Left ? TZonePoint{-1, 0}
                            : wall == Top  ? TZonePoint{0, 1}
                                           : TZonePoint{0, -1};
    const TZonePoint centre = line.back();
    std::size_t longest = line.size();
    for (TContour& contour : z.v_Contours) {
        TZonePoints& side0 = contour.Points[0];
        TZonePoints& side1 = contour.Points[1];
        if (contour.Velocity <= 0 || side0.size() <= 2 || side1.size() <= 2)
            continue;
        const bool on0 = onWall(side0.back());
        if (on0 == onWall(side1.back()))
            continue;
        TZonePoints& wallSide = on0 ? side0 : side1;
        TZonePoints& freeSide = on0 ? side1 : side0;
        freeSide.pop_back();
        const TZonePoint start = freeSide.back();
        // The end lies on the wall, 0.02 m from the centre line towards the free side.
        const double towards =
            verticalWall ? (start.Y >= centre.Y ? 1 : -1) : (start.X >= centre.X ? 1 : -1);
        const TZonePoint end = verticalWall ? TZonePoint{centre.X, centre.Y + 0.02 * towards}
                                            : TZonePoint{centre.X + 0.02 * towards, centre.Y};
        const double chord = std::hypot(end.X - start.X, end.Y - start.Y);
        // Example: a chord of 0.3 gives 15 points; a chord of 0.05 rounds to 2 or 3 and is raised
        // to 5.
        const int count = std::max(5, static_cast<int>(std::nearbyint(chord / 0.02)));
        const TZonePoint m0 = Scaled(freeSide[freeSide.size() - 2], start, chord);
        const TZonePoint m1{into.X * chord, into.Y * chord};
        for (int k = 1; k <= count; ++k)
            freeSide.push_back(Hermite(start, m0, end, m1, static_cast<double>(k) / count));
        // The side on the wall runs on along it towards the end point, never past it.
        const TZonePoint from = wallSide.back();
        const double distance = verticalWall ? end.Y - from.Y : end.X - from.X;
        const double stepSign = distance >= 0 ? 1 : -1;
        for (int k = 1; k <= count; ++k) {
            // Steps are clamped at the distance, so later points repeat the end. Example: a
            // distance of 0.05 with 5 steps moves 0.02, 0.04, 0.05, 0.05, 0.05.
            const double moved = std::min(std::abs(distance), 0.02 * k) * stepSign;
            wallSide.push_back(verticalWall ? TZonePoint{from.X, from.Y + moved}
                                            : TZonePoint{from.X + moved, from.Y});
        }
        longest = std::max(longest, freeSide.size());
    }
    // The centre line only grows; its padding is copies of its last point, so it stays as long as
    // the longest free side.
    line.resize(longest, centre);
}

// Each line needs at least five points to be smoothed; contours without positive speed are left as
// they are.
void TSpeedPath::SmoothStart()
{
    TZone& z = v_Zone;
    if (z.v_CenterLine.size() < 5)
        return;
    SmoothCorner(z.v_CenterLine);
    for (TContour& contour : z.v_Contours)
        if (contour.Velocity > 0)
            for (TZonePoints& side : contour.Points)
                SmoothCorner(side);
}
