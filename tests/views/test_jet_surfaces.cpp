// The shapes of the 3D jet surfaces against the outlines they follow: slot and wall-jet tubes,
// round tubes (mirrored for jets squeezed against a surface), radial shells and the linear
// spread of inlets; how a surface is cut to its device's share of the room; and in the demo
// rooms, which surface each product gets, that a surface around a device is made once for
// both planes and that every primary zone's wall jets are shown.

#include "DemoRooms.h"
#include "room/Device.h"
#include "room/Room.h"
#include "SimTestSupport.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/RoomSimulations.h"
#include "simulation/SimRun.h"
#include "views/JetSurface.h"
#include "views/SimProjection3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr double Step = 0.05;
constexpr float Tolerance = 1e-4f;

std::unique_ptr<TZone> RunJet(const TJetSource& Source, double X, double Y, TJetFlow Flow,
                              TMoveDirection Type)
{
    std::unique_ptr<TZone> zone = MakeZone(Source, X, Y, Flow, Type);
    TSimRun run;
    zone->ResetZone(run);
    zone->CalcSpeedPath(run);
    return zone;
}

const TContour& Outermost(const TZone& Zone)
{
    return Zone.GetContours()[TJetSurface::OutermostContour(Zone.GetContours())];
}

double Distance(const TZonePoint& A, const TZonePoint& B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y);
}

// The sample of Side whose point is (U, V); -1 for none.
int SampleAt(const TZonePoints& Side, float U, float V)
{
    for (size_t Index = 0; Index < Side.size(); ++Index)
        if (std::abs(float(Side[Index].X) - U) < Tolerance &&
            std::abs(float(Side[Index].Y) - V) < Tolerance)
            return int(Index);
    return -1;
}

// A free jet from x = 1, 1.5 m up, blowing right across a 10 m section.
std::unique_ptr<TZone> FreeJet()
{
    return RunJet(SectionSource(), 1, 1.5, TJetFlow::RightOnly, TMoveDirection::XIncreases);
}

TEST(JetSurfaces, ASlotTubeSpansBothOutlineSidesAndEndsAtTheCentreLine)
{
    const std::unique_ptr<TZone> zone = FreeJet();
    const TContour& outline = Outermost(*zone);
    const TJetSurface tube = TJetSurface::SlotTube(*zone, 0.2, Step);
    ASSERT_GT(tube.Points.size(), 9u);
    ASSERT_EQ(tube.Points.size() % 4, 1u);
    for (size_t ring = 0; ring + 1 < tube.Points.size(); ring += 4) {
        const QVector3D* corners = &tube.Points[ring];
        const int sample = SampleAt(outline.Points[0], corners[0].x(), corners[0].y());
        ASSERT_GE(sample, 0) << "ring " << ring / 4;
        const TZonePoint& p = outline.Points[0][sample];
        const TZonePoint& q = outline.Points[1][sample];
        EXPECT_EQ(SampleAt(outline.Points[1], corners[2].x(), corners[2].y()), sample);
        const float half = float((Distance(p, q) + 0.2) / 2);
        EXPECT_NEAR(corners[0].z(), -half, Tolerance);
        EXPECT_NEAR(corners[1].z(), half, Tolerance);
        EXPECT_NEAR(corners[2].z(), half, Tolerance);
        EXPECT_NEAR(corners[3].z(), -half, Tolerance);
    }
    const QVector3D tip = tube.Points.back();
    EXPECT_NEAR(tip.x(), zone->GetCenterLine().back().X, Tolerance);
    EXPECT_EQ(tip.z(), 0);
}

TEST(JetSurfaces, AWallJetGrowsFromItsStartWidthAtSixDegrees)
{
    const std::unique_ptr<TZone> zone = FreeJet();
    const int outer = TJetSurface::OutermostContour(zone->GetContours());
    const TJetSurface tube = TJetSurface::SecondaryTube(*zone, 0.3, true, Step);
    ASSERT_GT(tube.Points.size(), 9u);
    EXPECT_NEAR(tube.Points[1].z() - tube.Points[0].z(), 0.3, Tolerance);
    // Along a straight jet the distance travelled is the distance from the first ring.
    for (size_t ring = 4; ring + 1 < tube.Points.size(); ring += 4) {
        const double travelled = tube.Points[ring].x() - tube.Points[0].x();
        EXPECT_NEAR(tube.Points[ring + 1].z() - tube.Points[ring].z(),
                    TJetSurface::SecondaryWidth(travelled, 0.3), 0.002);
    }
    // The last zone of a list shows only its slowest band.
    EXPECT_TRUE(std::all_of(tube.Bands.begin(), tube.Bands.end(),
                            [outer](int Band) { return Band == outer; }));
}

TEST(JetSurfaces, ARoundTubeOfAJetOnTheFloorTakesItsFreeSideAllRound)
{
    // Blown along the floor from the left wall, the jet attaches to it: side 0 of its outline
    // lies on the floor, side 1 is free.
    const std::unique_ptr<TZone> zone =
        RunJet(SectionSource(), 0, 0.1, TJetFlow::LeftOnly, TMoveDirection::XIncreases);
    const TContour& outline = Outermost(*zone);
    const TZonePoints& line = zone->GetCenterLine();
    constexpr int RingSize = 36;
    bool squeezed = false;
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        const TJetSurface tube = TJetSurface::RoundTube(*zone, mirrored, 100, Step);
        ASSERT_EQ(tube.Points.size() % RingSize, 1u);
        const QVector3D tip = tube.Points.back();
        for (size_t ring = 0; ring + 1 < tube.Points.size(); ring += RingSize) {
            // The ring's middle is a centre-line point; it reaches out to the outline there.
            const QVector3D* points = &tube.Points[ring];
            const QVector3D middle = (points[0] + points[RingSize / 2]) / 2;
            const double radius = (points[0] - middle).length();
            // The centre line may hold a point twice: one of its samples gives the radius.
            bool onOutline = false;
            for (size_t sample = 0; sample < outline.Points[0].size(); ++sample) {
                if (std::abs(float(line[sample].X) - middle.x()) > Tolerance ||
                    std::abs(float(line[sample].Y) - middle.y()) > Tolerance)
                    continue;
                const double nearSide = Distance(line[sample], outline.Points[0][sample]);
                const double farSide = Distance(line[sample], outline.Points[1][sample]);
                squeezed = squeezed || nearSide < farSide / 2;
                onOutline = onOutline ||
                            std::abs((mirrored ? std::max(nearSide, farSide) : nearSide) - radius) <
                                2 * Tolerance;
            }
            EXPECT_TRUE(onOutline) << "ring " << ring / RingSize;
            for (int k = 0; k < RingSize; ++k) {
                // Symmetric about the centre line: opposite points meet in its middle.
                const QVector3D opposite = points[(k + RingSize / 2) % RingSize];
                EXPECT_NEAR((points[k] + opposite).x() / 2, middle.x(), Tolerance);
                EXPECT_NEAR((points[k] + opposite).y() / 2, middle.y(), Tolerance);
                EXPECT_NEAR(points[k].z(), -opposite.z(), Tolerance);
                EXPECT_NEAR((points[k] - middle).length(), radius, 2 * Tolerance);
            }
        }
        EXPECT_NEAR(tip.x(), line.back().X, Tolerance);
        // The rings stay in step: each starts on the side where the one before it started.
        for (size_t ring = RingSize; ring + 1 < tube.Points.size(); ring += RingSize)
            EXPECT_LE((tube.Points[ring] - tube.Points[ring - RingSize]).length(),
                      (tube.Points[ring + RingSize / 2] - tube.Points[ring - RingSize]).length())
                << "ring " << ring / RingSize;
    }
    EXPECT_TRUE(squeezed);
}

TEST(JetSurfaces, ARoundTubeStaysBelowTheCeiling)
{
    const std::unique_ptr<TZone> zone = FreeJet();
    const double ceiling = zone->GetCenterLine().front().Y + 0.02;
    const TJetSurface tube = TJetSurface::RoundTube(*zone, false, ceiling, Step);
    ASSERT_FALSE(tube.Points.empty());
    for (const QVector3D& point : tube.Points)
        EXPECT_LE(point.y(), ceiling + Tolerance);
}

// Surfaces around the device's axis: every ring lies at the outline's distance from the
// axis, measured round or along the square's sides.
TEST(JetSurfaces, SurfacesAroundADeviceLieAtTheOutlinesDistance)
{
    struct TCase
    {
        const char* Name;
        std::function<TJetSurface(const TZone&)> Build;
        std::function<double(const QVector3D&)> Reach;
        size_t RingSize;
    };
    const TCase cases[] = {
        {"radial shell",
         [](const TZone& Zone) { return TJetSurface::Revolved(Zone, 0, 360, 0, Step); },
         [](const QVector3D& P) { return double(std::hypot(P.x(), P.z())); }, 37},
        {"linear spread", [](const TZone& Zone) { return TJetSurface::LinearSpread(Zone, Step); },
         [](const QVector3D& P) { return double(std::abs(P.x()) + std::abs(P.z())); }, 21},
    };
    const std::unique_ptr<TZone> zone = RunJet(SectionSource(TJetType::RadialWall), 5, 3,
                                               TJetFlow::RightOnly, TMoveDirection::XIncreases);
    const TContour& outline = Outermost(*zone);
    const double axis = zone->GetOrigin().X;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TJetSurface surface = c.Build(*zone);
        EXPECT_TRUE(surface.AroundDevice);
        ASSERT_EQ(surface.Points.size() % (2 * c.RingSize), 0u);
        for (size_t ring = 0; ring < surface.Points.size(); ring += c.RingSize) {
            const bool side1 = ring >= surface.Points.size() / 2;
            const TZonePoints& side = outline.Points[side1 ? 1 : 0];
            // The ring's height finds its outline point among those at that height.
            const float height = surface.Points[ring].y();
            const double reach = c.Reach(surface.Points[ring]);
            const bool onOutline = std::any_of(side.begin(), side.end(), [&](const TZonePoint& P) {
                return std::abs(float(P.Y) - height) < Tolerance &&
                       std::abs(std::abs(P.X - axis) - reach) < Tolerance;
            });
            EXPECT_TRUE(onOutline) << "ring " << ring / c.RingSize;
            for (size_t k = 0; k < c.RingSize; ++k) {
                EXPECT_NEAR(c.Reach(surface.Points[ring + k]), reach, 2 * Tolerance);
                EXPECT_EQ(surface.Points[ring + k].y(), height);
            }
        }
    }
    // The square's corners lie on the room's axes.
    const TJetSurface spread = TJetSurface::LinearSpread(*zone, Step);
    const QVector3D* ring = &spread.Points[21 * 5];
    for (const int corner : {0, 5, 10, 15})
        EXPECT_NEAR(std::min(std::abs(ring[corner].x()), std::abs(ring[corner].z())), 0, Tolerance);
}

TEST(JetPlacement, ACutSurfaceIsNarrowedToItsShareAndItsMiddleMoves)
{
    struct TCase
    {
        const char* Name;
        int SimView;
        bool AroundDevice;
        TRoomPoint At;
        TJetShare Share;
        TAxisRange X;
        TAxisRange Z;
    };
    // Room 6 wide, 3 high, 5 deep; the surface reaches 1 m either way across the plane (and
    // along it, around a device) and from 1 m up to 4 m, above the ceiling.
    const TCase cases[] = {
        {"inside", 3, false, {0, 0, 2.5}, {}, {1, 2}, {1.5, 3.5}},
        {"cut by the front wall", 3, false, {0, 0, 0.3}, {}, {1, 2}, {0, 1.3}},
        {"cut to its share", 3, false, {0, 0, 1.5}, {{}, {1, 2}}, {1, 2}, {1, 2}},
        {"cut by the right wall, left plane", 1, false, {5.8, 0, 0}, {}, {4.8, 6}, {1, 2}},
        {"around a device in a corner share",
         3,
         true,
         {0.5, 0, 4.5},
         {{0, 1.2}, {4, 5}},
         {0, 1.2},
         {4, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TJetSurface surface;
        surface.AroundDevice = c.AroundDevice;
        for (const float along : {1.0f, 2.0f})
            for (const float up : {1.0f, 4.0f})
                for (const float across : {-1.0f, 1.0f})
                    surface.Points.push_back(c.AroundDevice
                                                 ? QVector3D(along - 1.5f + across / 2, up, across)
                                                 : QVector3D(along, up, across));
        const TPlacedJet placed = PlaceJetSurface(surface, c.SimView, c.At, c.Share, 6, 3, 5);
        ASSERT_EQ(placed.Points.size(), surface.Points.size());
        EXPECT_NEAR(placed.X.Start, c.X.Start, 1e-6);
        EXPECT_NEAR(placed.X.End, c.X.End, 1e-6);
        EXPECT_NEAR(placed.Z.Start, c.Z.Start, 1e-6);
        EXPECT_NEAR(placed.Z.End, c.Z.End, 1e-6);
        for (const TRoomPoint& point : placed.Points)
            EXPECT_LE(point.Y, 3);
    }
}

// The summer velocity simulations of a room's planes, shown together as the report does.
class TShownJets
{
public:
    explicit TShownJets(Cls_Room& Room, bool BothPlanes = true)
    {
        std::vector<TStoredSimulation> summer;
        for (const TStoredSimulation& stored : StoredSimulations(Room))
            if (stored.ForSummer && stored.ForSpeed && (BothPlanes || summer.empty()))
                summer.push_back(stored);
        for (const TStoredSimulation& stored : summer) {
            Planes.push_back(std::make_unique<TPlaneSimulation>(Room, *stored.Setting));
            Planes.back()->Run();
            Views.push_back(stored.View);
        }
        View = std::make_unique<T3DSimProjection>(Scene);
        View->DrawRoom(Room, *summer.front().Setting);
        View->AddSimulation(Views.front(), Planes.front()->GetZones(), Planes.back()->GetZones(),
                            Views.back());
    }

    // The number of surfaces of Family for each device.
    std::map<int, int> Count(T3DSimProjection::TJetFamily Family) const
    {
        std::map<int, int> counts;
        for (const TMesh3D* jet : View->GetJetMeshes())
            if (jet->Name == T3DSimProjection::FamilyName(Family))
                ++counts[jet->Tag];
        return counts;
    }

    std::vector<std::unique_ptr<TPlaneSimulation>> Planes;
    std::vector<int> Views;
    TScene3D Scene;
    std::unique_ptr<T3DSimProjection> View;
};

int DrawnCount(const TZoneList& Zones)
{
    return int(std::count_if(Zones.begin(), Zones.end(), [](const auto& Zone) {
        return TJetSurface::IsDrawn(Zone->GetContours());
    }));
}

std::vector<Cls_Device*> SupplyDevices(Cls_Room& Room)
{
    std::vector<Cls_Device*> devices;
    for (int view = TRoomView::Ceiling; view <= TRoomView::Floor; ++view)
        if (const TDeviceList* onWall = Room.GetDevices(GrillKindSupply, view))
            for (const auto& device : *onWall)
                devices.push_back(device.get());
    return devices;
}

// Where a device's share of the room ends on one axis: midway to the next device along it.
TAxisRange ShareAlong(const std::vector<double>& Positions, double Position, double Size)
{
    TAxisRange share{0, Size};
    for (const double other : Positions) {
        if (other < Position - 1e-6)
            share.Start = std::max(share.Start, (other + Position) / 2);
        if (other > Position + 1e-6)
            share.End = std::min(share.End, (other + Position) / 2);
    }
    return share;
}

class JetSurfacesInRooms : public TDemoRooms
{
};

TEST_F(JetSurfacesInRooms, EachProductGetsTheSurfaceOfItsKind)
{
    using F = T3DSimProjection::TJetFamily;
    struct TCase
    {
        const char* Room;
        int ProductId;
        int Mounting;
        int Quantity;
        int Rows;
        F Family;
    };
    const TCase cases[] = {
        {"Office", 9, TMounting::Ceiling, 4, 2, F::SlotTube},
        {"Open space", 23, TMounting::Ceiling, 6, 2, F::RadialShell},
        {"Hall", 42, TMounting::LeftWall, 4, 1, F::RoundTube},
        {"Classroom", 49, TMounting::FrontWall, 2, 1, F::Displacement},
        {"Office", 36, TMounting::Ceiling, 4, 2, F::LinearSpread},
        {"Hall", 45, TMounting::Ceiling, 4, 2, F::RadialShell},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Room << " " << c.ProductId);
        Cls_Room& room = Room(c.Room);
        TDemoProject::EquipSupply(room, c.ProductId, c.Mounting, c.Quantity, c.Rows);
        const TShownJets shown(room);
        std::set<QString> names;
        for (const TMesh3D* jet : shown.View->GetJetMeshes())
            if (jet->Name != T3DSimProjection::FamilyName(F::WallJet))
                names.insert(jet->Name);
        EXPECT_EQ(names, std::set<QString>{T3DSimProjection::FamilyName(c.Family)});
    }
}

// A shell around a device stands for its jets in both planes: one per device, within the
// device's share of the ceiling, no farther from its axis than its longest outline reaches.
TEST_F(JetSurfacesInRooms, ASurfaceAroundADeviceIsMadeOnceForBothPlanes)
{
    using F = T3DSimProjection::TJetFamily;
    struct TCase
    {
        const char* Room;
        int ProductId;
        F Family;
    };
    const TCase cases[] = {{"Open space", 23, F::RadialShell}, {"Office", 36, F::LinearSpread}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Room);
        Cls_Room& room = Room(c.Room);
        TDemoProject::EquipSupply(room, c.ProductId, TMounting::Ceiling,
                                  c.Family == F::RadialShell ? 6 : 4, 2);
        const TShownJets shown(room);
        ASSERT_EQ(shown.Views.size(), 2u);
        ASSERT_NE(shown.Views.front(), shown.Views.back());
        const std::vector<Cls_Device*> devices = SupplyDevices(room);
        const std::map<int, int> shells = shown.Count(c.Family);
        ASSERT_EQ(shells.size(), devices.size());
        for (const auto& [device, count] : shells)
            EXPECT_EQ(count, 1) << "device " << device;

        double longest = 0;
        for (const auto& plane : shown.Planes)
            for (const auto& zone : plane->GetZones())
                for (const TZonePoints& side : Outermost(*zone).Points)
                    for (const TZonePoint& point : side)
                        longest = std::max(longest, std::abs(point.X - zone->GetOrigin().X));
        std::vector<double> xs, zs;
        for (const Cls_Device* device : devices) {
            xs.push_back(device->Get3D().X);
            zs.push_back(device->Get3D().Z);
        }
        for (const TMesh3D* jet : shown.View->GetJetMeshes()) {
            if (jet->Name != T3DSimProjection::FamilyName(c.Family))
                continue;
            const auto device = std::find_if(devices.begin(), devices.end(),
                                             [&](auto* D) { return D->GetID() == jet->Tag; });
            ASSERT_NE(device, devices.end());
            const TRoomPoint at = (*device)->Get3D();
            const TAxisRange shareX = ShareAlong(xs, at.X, room.GetWidth());
            const TAxisRange shareZ = ShareAlong(zs, at.Z, room.GetDepth());
            for (const QVector3D& vertex : jet->GetMesh().Vertices) {
                const double x = vertex.x() + room.GetWidth() / 2 - at.X;
                const double z = vertex.z() + room.GetDepth() / 2 - at.Z;
                const double reach =
                    c.Family == F::RadialShell ? std::hypot(x, z) : std::abs(x) + std::abs(z);
                EXPECT_LE(reach, longest + 1e-3);
                EXPECT_GE(at.X + x, shareX.Start - 1e-4);
                EXPECT_LE(at.X + x, shareX.End + 1e-4);
                EXPECT_GE(at.Z + z, shareZ.Start - 1e-4);
                EXPECT_LE(at.Z + z, shareZ.End + 1e-4);
            }
        }
    }
}

// Every drawn wall jet of every primary zone is shown at each device that shares the zone's
// jet, also after the second zone of a device whose shell stands for both. (The ceiling
// products of category 11 take the same road; in these rooms their floor jets have no outline.)
TEST_F(JetSurfacesInRooms, EveryPrimaryZonesWallJetsAreShown)
{
    struct TCase
    {
        const char* Room;
        int ProductId;
        int Quantity;
    };
    const TCase cases[] = {{"Open space", 23, 6}, {"Office", 36, 4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Room);
        Cls_Room& room = Room(c.Room);
        TDemoProject::EquipSupply(room, c.ProductId, TMounting::Ceiling, c.Quantity, 2);
        const TShownJets shown(room);
        std::map<int, int> expected;
        int afterSecondZone = 0;
        for (size_t plane = 0; plane < shown.Planes.size(); ++plane) {
            std::set<int> seen;
            for (const auto& zone : shown.Planes[plane]->GetZones()) {
                if (!TJetSurface::IsDrawn(zone->GetContours()))
                    continue;
                const int walls = DrawnCount(zone->GetSecZone1()) + DrawnCount(zone->GetSecZone2());
                if (!seen.insert(zone->GetDevice().Id).second)
                    afterSecondZone += walls;
                for (Cls_Device* device : SupplyDevices(room)) {
                    if (device->GetID() != zone->GetDevice().Id)
                        continue;
                    int installView = 0;
                    for (const Cls_Device* similar :
                         room.GetSimilarJetDevices(shown.Views[plane], *device, false, installView))
                        expected[similar->GetID()] += walls;
                }
            }
        }
        EXPECT_GT(afterSecondZone, 0);
        std::map<int, int> shownWalls = shown.Count(T3DSimProjection::TJetFamily::WallJet);
        std::erase_if(expected, [](const auto& Item) { return Item.second == 0; });
        EXPECT_EQ(shownWalls, expected);
    }
}

} // namespace
