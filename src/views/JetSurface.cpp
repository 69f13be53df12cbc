/*
 * Builds the shared pieces of every jet surface and places finished surfaces in the room. The
 * builders call OutlineLength first (0 means no surface), then OutermostContour, SampleBands for
 * each sample's colour band, KeptSamples to thin the samples, and AddQuad to lay the mesh.
 * PlaceJetSurface maps each point into room coordinates, clamps it to the device's share and to
 * the room, and records the extent of the clipped points.
 */
#include "views/JetSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The half-angle at which a jet running along a surface spreads sideways.
constexpr double WallJetSpread = 0.10471975511965978; // 6 degrees

// Straight-line distance in the section plane; KeptSamples uses it to measure how far an outline
// side has moved.
double Distance(const TZonePoint& A, const TZonePoint& B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y);
}

// Range within [0, Size]; an empty range gives the whole of it.
TAxisRange Limited(const TAxisRange& Range, double Size)
{
    // For example, Range {3, 3} with Size 5 gives {0, 5}, and Range {-1, 7} gives {0, 5}.
    if (Range.End <= Range.Start)
        return {0, Size};
    return {std::clamp(Range.Start, 0.0, Size), std::clamp(Range.End, 0.0, Size)};
}

} // namespace

// The two triangles share the diagonal A-C, so a quad whose corners are given in order around it
// keeps that winding in both halves.
void TJetSurface::AddQuad(uint32_t A, uint32_t B, uint32_t C, uint32_t D)
{
    Triangles.push_back({A, B, C});
    Triangles.push_back({A, C, D});
}

int TJetSurface::OutermostContour(const TContourTable& Contours)
{
    // Searching from the end, velocities {0.5, 0.25, 0} give 1; an empty table gives -1.
    for (int Index = int(Contours.size()) - 1; Index >= 0; --Index)
        if (Contours[Index].Velocity > 0)
            return Index;
    return -1;
}

bool TJetSurface::IsDrawn(const TContourTable& Contours)
{
    // The surface follows the outermost outline: a jet that leaves slower than the first
    // levels (a displacement unit) still has the slower ones.
    const int Outer = OutermostContour(Contours);
    // The short-circuit keeps Contours[-1] from being read when no contour moves.
    return Outer >= 0 && Contours[Outer].Points[0].size() >= 2 &&
           Contours[Outer].Points[1].size() >= 2;
}

int TJetSurface::OutlineLength(const TZone& Zone)
{
    const TContourTable& Contours = Zone.GetContours();
    if (!IsDrawn(Contours))
        return 0;
    const TContour& Outer = Contours[OutermostContour(Contours)];
    // Taking the shorter side lets every sample index both sides.
    return int(std::min(Outer.Points[0].size(), Outer.Points[1].size()));
}

std::vector<int> TJetSurface::SampleBands(const TContourTable& Contours, int Outermost, int Samples)
{
    std::vector<int> Bands(std::max(0, Samples), 0);
    for (int Sample = 0; Sample < Samples; ++Sample)
        for (int Index = 0; Index <= Outermost; ++Index) {
            // A contour reaches a sample if its longer side does. For example, last indices 2, 5
            // and 9 with Outermost 2 give sample 1 band 0 and sample 4 band 1. A sample that no
            // contour reaches keeps band 0.
            const int Last =
                int(std::max(Contours[Index].Points[0].size(), Contours[Index].Points[1].size())) -
                1;
            if (Last >= Sample) {
                Bands[Sample] = Index;
                break;
            }
        }
    return Bands;
}

std::vector<int> TJetSurface::KeptSamples(const TZonePoints& Side0, const TZonePoints& Side1,
                                          const std::vector<int>& Bands, double MinStep)
{
    std::vector<int> Kept;
    const int Samples = int(Bands.size());
    for (int Sample = 0; Sample < Samples; ++Sample) {
        // Sample 0 is always kept, so Kept.back() exists for every later sample, and the last
        // sample is always kept, so the surface reaches the jet's end.
        const bool Edge = Sample == 0 || Sample + 1 == Samples;
        // A sample is dropped only if its band is unchanged and both sides moved less than
        // MinStep. With MinStep 0.1, moves of 0.05 and 0.12 keep it.
        if (!Edge && Bands[Sample] == Bands[Kept.back()] &&
            Distance(Side0[Sample], Side0[Kept.back()]) < MinStep &&
            Distance(Side1[Sample], Side1[Kept.back()]) < MinStep)
            continue;
        Kept.push_back(Sample);
    }
    return Kept;
}

double TJetSurface::SecondaryWidth(double Travelled, double StartWidth)
{
    // The width grows by 2·sin(6°) ≈ 0.209 per metre, so 2 m adds about 0.418 to StartWidth.
    return 2 * Travelled * std::sin(WallJetSpread) + StartWidth;
}

TPlacedJet PlaceJetSurface(const TJetSurface& Surface, int SimView, const TRoomPoint& At,
                           const TJetShare& Share, double Width, double Height, double Depth)
{
    const TAxisRange X = Limited(Share.X, Width);
    const TAxisRange Z = Limited(Share.Z, Depth);
    TPlacedJet Placed;
    Placed.Points.reserve(Surface.Points.size());
    // The extent starts inverted, so the first point sets both of its ends.
    Placed.X = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    Placed.Z = Placed.X;
    for (const QVector3D& Point : Surface.Points) {
        TRoomPoint Room;
        // View 3 has u along room x and offsets a by At.Z; the other view has u along room z and
        // offsets a by At.X.
        if (Surface.AroundDevice)
            Room = {At.X + Point.x(), Point.y(), At.Z + Point.z()};
        else if (SimView == 3)
            Room = {Point.x(), Point.y(), At.Z + Point.z()};
        else
            Room = {At.X + Point.z(), Point.y(), Point.x()};
        Room.X = std::clamp(Room.X, X.Start, X.End);
        Room.Y = std::clamp(Room.Y, 0.0, Height);
        Room.Z = std::clamp(Room.Z, Z.Start, Z.End);
        Placed.X = {std::min(Placed.X.Start, Room.X), std::max(Placed.X.End, Room.X)};
        Placed.Z = {std::min(Placed.Z.Start, Room.Z), std::max(Placed.Z.End, Room.Z)};
        Placed.Points.push_back(Room);
    }
    // Without points the inverted starting extent is replaced by the default range.
    if (Placed.Points.empty())
        Placed.X = Placed.Z = {};
    return Placed;
}
