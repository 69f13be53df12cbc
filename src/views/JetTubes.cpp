// The tubes that follow a jet in its section plane: slot tubes for flat and wall jets, round
// tubes for the jets of round outlets.

#include "views/JetSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int RingSteps = 36;
// Below this an outline side lies on the centre line.
constexpr double OnCentreLine = 1e-6;

double Distance(const TZonePoint& A, const TZonePoint& B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y);
}

// Closes the last ring of Size vertices by a tip at the end of the centre line.
void CloseWithTip(TJetSurface& Surface, const TZonePoints& Center, uint32_t Size, int Band)
{
    if (Surface.Points.size() < Size || Center.empty())
        return;
    const uint32_t Tip = uint32_t(Surface.Points.size());
    Surface.Points.emplace_back(float(Center.back().X), float(Center.back().Y), 0);
    Surface.Bands.push_back(Band);
    const uint32_t Ring = Tip - Size;
    for (uint32_t Corner = 0; Corner < Size; ++Corner)
        Surface.Triangles.push_back({Ring + Corner, Ring + (Corner + 1) % Size, Tip});
}

// Joins ring K (of Size vertices, K > 0) to the ring before it.
void JoinRings(TJetSurface& Surface, uint32_t K, uint32_t Size)
{
    const uint32_t Ring = Size * K;
    const uint32_t Prior = Ring - Size;
    for (uint32_t Corner = 0; Corner < Size; ++Corner)
        Surface.AddQuad(Prior + Corner, Prior + (Corner + 1) % Size, Ring + (Corner + 1) % Size,
                        Ring + Corner);
}

// The slot tube of Zone whose width at a sample is WidthAt(outline side points, path length
// along the centre line); AllSlowest colours it in its outermost band.
template <class TWidth>
TJetSurface Slot(const TZone& Zone, double Step, bool AllSlowest, TWidth WidthAt)
{
    TJetSurface Surface;
    const TContourTable& Contours = Zone.GetContours();
    const int Samples = TJetSurface::OutlineLength(Zone);
    if (Samples == 0)
        return Surface;
    const int Outer = TJetSurface::OutermostContour(Contours);
    const TZonePoints& Side0 = Contours[Outer].Points[0];
    const TZonePoints& Side1 = Contours[Outer].Points[1];
    std::vector<int> Bands = TJetSurface::SampleBands(Contours, Outer, Samples);
    if (AllSlowest)
        std::fill(Bands.begin(), Bands.end(), Outer);
    const TZonePoints& Center = Zone.GetCenterLine();
    std::vector<double> Travelled(Samples, 0.0);
    for (int Sample = 1; Sample < Samples && !Center.empty(); ++Sample) {
        const size_t Here = std::min<size_t>(Sample, Center.size() - 1);
        const size_t Before = std::min<size_t>(Sample - 1, Center.size() - 1);
        Travelled[Sample] = Travelled[Sample - 1] + Distance(Center[Here], Center[Before]);
    }
    const std::vector<int> Kept = TJetSurface::KeptSamples(Side0, Side1, Bands, Step);
    for (size_t K = 0; K < Kept.size(); ++K) {
        const int Sample = Kept[K];
        const TZonePoint& P = Side0[Sample];
        const TZonePoint& Q = Side1[Sample];
        const float Half = float(WidthAt(P, Q, Travelled[Sample]) / 2);
        for (const auto& [Point, A] :
             {std::pair{P, -Half}, std::pair{P, Half}, std::pair{Q, Half}, std::pair{Q, -Half}}) {
            Surface.Points.emplace_back(float(Point.X), float(Point.Y), A);
            Surface.Bands.push_back(Bands[Sample]);
        }
        if (K > 0)
            JoinRings(Surface, uint32_t(K), 4);
    }
    CloseWithTip(Surface, Center, 4, Bands.back());
    return Surface;
}

} // namespace

TJetSurface TJetSurface::SlotTube(const TZone& Zone, double ExtraWidth, double Step)
{
    return Slot(Zone, Step, false, [ExtraWidth](const TZonePoint& P, const TZonePoint& Q, double) {
        return Distance(P, Q) + ExtraWidth;
    });
}

TJetSurface TJetSurface::SecondaryTube(const TZone& Zone, double StartWidth, bool LastInList,
                                       double Step)
{
    const double From = std::max(0.0, StartWidth);
    return Slot(Zone, Step, LastInList,
                [From](const TZonePoint&, const TZonePoint&, double Travelled) {
                    return SecondaryWidth(Travelled, From);
                });
}

TJetSurface TJetSurface::RoundTube(const TZone& Zone, bool Mirrored, double Ceiling, double Step)
{
    TJetSurface Surface;
    const TContourTable& Contours = Zone.GetContours();
    const TZonePoints& Center = Zone.GetCenterLine();
    const int Samples = OutlineLength(Zone);
    if (Center.size() < 2 || Samples == 0)
        return Surface;
    const int Outer = OutermostContour(Contours);
    const TZonePoints& Side0 = Contours[Outer].Points[0];
    const TZonePoints& Side1 = Contours[Outer].Points[1];
    const std::vector<int> Bands = SampleBands(Contours, Outer, Samples);
    const std::vector<int> Kept = KeptSamples(Side0, Side1, Bands, Step);
    // Until an outline side leaves the centre line: across the first step of the jet.
    const double Tu = Center[1].X - Center[0].X;
    const double Tv = Center[1].Y - Center[0].Y;
    const double Length = std::hypot(Tu, Tv);
    double Nu = Length > 0 ? -Tv / Length : 0;
    double Nv = Length > 0 ? Tu / Length : 1;
    for (size_t K = 0; K < Kept.size(); ++K) {
        const int Sample = Kept[K];
        const TZonePoint& C = Center[std::min<size_t>(Sample, Center.size() - 1)];
        // The ring lies across the jet, its first point towards side 0 so that the rings stay
        // in step; mirrored, it reaches as far as the farther side.
        const TZonePoint& P = Side0[Sample];
        const TZonePoint& Q = Side1[Sample];
        const double ToP = Distance(C, P);
        const double ToQ = Distance(C, Q);
        const double Radius = Mirrored ? std::max(ToP, ToQ) : ToP;
        if (ToP > OnCentreLine) {
            Nu = (P.X - C.X) / ToP;
            Nv = (P.Y - C.Y) / ToP;
        } else if (ToQ > OnCentreLine) {
            Nu = (C.X - Q.X) / ToQ;
            Nv = (C.Y - Q.Y) / ToQ;
        }
        for (int Point = 0; Point < RingSteps; ++Point) {
            const double Angle = Point * 2 * std::numbers::pi / RingSteps;
            const double Along = Radius * std::cos(Angle);
            const double U = C.X + Nu * Along;
            const double V = std::min(Ceiling, C.Y + Nv * Along);
            Surface.Points.emplace_back(float(U), float(V), float(Radius * std::sin(Angle)));
            Surface.Bands.push_back(Bands[Sample]);
        }
        if (K > 0)
            JoinRings(Surface, uint32_t(K), RingSteps);
    }
    CloseWithTip(Surface, Center, RingSteps, Bands.back());
    return Surface;
}
