// The surfaces that stand around a device's vertical axis: the jet's outline turned about it,
// on round rings or on square ones.

#include "views/JetSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Degrees between the points of a round ring.
constexpr double RoundStep = 10;
// A square ring has five points on each of its four sides, its corners among them.
constexpr int SquareSteps = 20;

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180;
}

// The outline of Zone turned about the vertical axis through its origin over Sweep degrees
// from StartAngle in Steps steps; Scale(angle) is the distance of the ring from the axis at
// that angle, per metre of outline distance.
template <class TScale>
TJetSurface Turned(const TZone& Zone, double StartAngle, double Sweep, int Steps,
                   double InnerRadius, double Step, TScale Scale)
{
    TJetSurface Surface;
    Surface.AroundDevice = true;
    const int Samples = TJetSurface::OutlineLength(Zone);
    if (Samples == 0)
        return Surface;
    const TContourTable& Contours = Zone.GetContours();
    const int Outer = TJetSurface::OutermostContour(Contours);
    const TZonePoints* Sides = Contours[Outer].Points.data();
    const std::vector<int> Bands = TJetSurface::SampleBands(Contours, Outer, Samples);
    const uint32_t Columns = uint32_t(Steps + 1);
    const double Axis = Zone.GetOrigin().X;
    const std::vector<int> Kept = TJetSurface::KeptSamples(Sides[0], Sides[1], Bands, Step);
    const int Rings = int(Kept.size());
    // Two shells, one per outline side; ring (Side, Ring) starts at Index(Side, Ring, 0).
    const auto Index = [Rings, Columns](int Side, int Ring, int Column) {
        return uint32_t((Side * Rings + Ring) * Columns + Column);
    };
    for (int Side = 0; Side < 2; ++Side)
        for (const int Sample : Kept) {
            const TZonePoint& P = Sides[Side][Sample];
            const double Radius = InnerRadius + std::abs(P.X - Axis);
            for (int Column = 0; Column <= Steps; ++Column) {
                const double Angle = Radians(StartAngle + Sweep * Column / Steps);
                const double Out = Radius * Scale(Angle);
                Surface.Points.emplace_back(float(Out * std::cos(Angle)), float(P.Y),
                                            float(Out * std::sin(Angle)));
                Surface.Bands.push_back(Bands[Sample]);
            }
        }
    for (int Side = 0; Side < 2; ++Side)
        for (int Ring = 1; Ring < Rings; ++Ring)
            for (int Column = 0; Column < Steps; ++Column)
                Surface.AddQuad(Index(Side, Ring - 1, Column), Index(Side, Ring - 1, Column + 1),
                                Index(Side, Ring, Column + 1), Index(Side, Ring, Column));
    for (int Column = 0; Column < Steps; ++Column)
        Surface.AddQuad(Index(0, Rings - 1, Column), Index(0, Rings - 1, Column + 1),
                        Index(1, Rings - 1, Column + 1), Index(1, Rings - 1, Column));
    // An open sector is closed by its two side faces.
    if (Sweep < 360)
        for (const int Column : {0, Steps})
            for (int Ring = 1; Ring < Rings; ++Ring)
                Surface.AddQuad(Index(0, Ring - 1, Column), Index(0, Ring, Column),
                                Index(1, Ring, Column), Index(1, Ring - 1, Column));
    return Surface;
}

} // namespace

TJetSurface TJetSurface::Revolved(const TZone& Zone, double StartAngle, double Sweep,
                                  double InnerRadius, double Step)
{
    const int Steps = std::max(1, int(std::lround(Sweep / RoundStep)));
    return Turned(Zone, StartAngle, Sweep, Steps, InnerRadius, Step, [](double) { return 1.0; });
}

TJetSurface TJetSurface::LinearSpread(const TZone& Zone, double Step)
{
    // On the square |x| + |z| = r: corners on the axes, straight sides between them.
    return Turned(Zone, 0, 360, SquareSteps, 0, Step, [](double Angle) {
        return 1 / (std::abs(std::cos(Angle)) + std::abs(std::sin(Angle)));
    });
}
