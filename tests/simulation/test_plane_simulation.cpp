/*
 * Builds the demo project once per suite and runs TPlaneSimulation over the stored simulations of
 * its rooms. The checks cover several things: runs finish with finite results inside the section,
 * the figure's sound matches the room's level at head and chest, and the office's diffusers send
 * jets both ways. They also check that a figure stored past the comfort zone is sampled where it
 * is held, and that the default plane follows the room's own view. The static fixture members hold
 * the metadata, project root and room list, and each test reads them in turn. The room list holds
 * raw pointers taken from the root.
 */
#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "GuiEnvironment.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "objectstore/DBAccess.h"
#include "room/Room.h"
#include "room/SimSetting.h"
#include "simulation/DraughtRate.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/ResidualData.h"
#include "simulation/RoomSimulations.h"
#include "VelocityPlanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

// Every stored simulation of every room of the demo project, run through the room model:
// the runs end, their numbers are finite and lie in the section, and the figure's sound
// levels are the room's levels at its head and chest.

namespace {

class DemoProjectSimulation : public testing::Test
{
protected:
    // The order matters: preferences are reset before the metadata is set up, database access is
    // registered before the demo catalogue goes in, and the catalogue is installed before the
    // project that uses it is built. The message table is a function-local static, so the
    // installed table stays alive after the suite ends.
    static void SetUpTestSuite()
    {
        static TFrm_Msgs messages;
        messages.Install();
        TPreferenceStore::Reset();
        v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDBAccess::AccessRegister<TDBAccess>(*v_MetaData->GetDatabase(TAppMetaData::ActiveUser));
        TDemoProject::InstallDemoCatalogue(*v_MetaData);
        v_Root = TDemoProject::BuildSimProject();
        v_Root->CollectRooms(v_Rooms);
    }
    // Teardown runs in reverse: the room pointers into v_Root are dropped first, then the root,
    // then the catalogue, and the metadata last.
    static void TearDownTestSuite()
    {
        v_Rooms.clear();
        v_Root.reset();
        TVentoramaDB::ReleaseCatalogue();
        v_MetaData.reset();
    }

    static inline std::unique_ptr<TAppMetaData> v_MetaData;
    static inline std::unique_ptr<Cls_SimProject> v_Root;
    static inline std::vector<Cls_Room*> v_Rooms;
};

// A section spans 0..ProjWidth across and 0..ProjHeight up. The 1e-9 margin lets points lying on
// an edge pass after rounding.
void ExpectInSection(const TZonePoint& P, const TJetSource& Source)
{
    EXPECT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y));
    EXPECT_GE(P.X, -1e-9);
    EXPECT_LE(P.X, Source.Projection.ProjWidth + 1e-9);
    EXPECT_GE(P.Y, -1e-9);
    EXPECT_LE(P.Y, Source.Projection.ProjHeight + 1e-9);
}

// Recurses through both lists of secondary zones, so nested zones are checked at any depth.
void ExpectZoneInSection(const TZone& Zone, const TJetSource& Source)
{
    for (const TZonePoint& point : Zone.GetCenterLine())
        ExpectInSection(point, Source);
    for (const TZoneList* list : {&Zone.GetSecZone1(), &Zone.GetSecZone2()})
        for (const std::unique_ptr<TZone>& secondary : *list)
            ExpectZoneInSection(*secondary, Source);
}

} // namespace

TEST_F(DemoProjectSimulation, EveryStoredSimulationRuns)
{
    ASSERT_FALSE(v_Rooms.empty());
    // runs counts every stored simulation; withJets counts those whose zones have at least one
    // centre-line step.
    int runs = 0;
    int withJets = 0;
    for (Cls_Room* room : v_Rooms) {
        for (const TStoredSimulation& stored : StoredSimulations(*room)) {
            SCOPED_TRACE(testing::Message()
                         << room->GetName().toStdString() << " view " << stored.View
                         << (stored.ForSummer ? " summer" : " winter")
                         << (stored.ForSpeed ? " velocity" : " temperature"));
            TPlaneSimulation plane(*room, *stored.Setting);
            plane.Run();
            ++runs;
            const TJetSource& source = plane.GetSource();
            EXPECT_GT(source.Projection.ProjWidth, 0);
            EXPECT_GT(source.K1, 0);
            EXPECT_FALSE(plane.GetZones().empty());
            withJets += TPlaneSimulation::CountCenterLineSteps(plane.GetZones()) > 0 ? 1 : 0;
            for (const std::unique_ptr<TZone>& zone : plane.GetZones())
                ExpectZoneInSection(*zone, source);
            for (const TSpeedData& probe : plane.GetProbes()) {
                ExpectInSection(probe.P, source);
                EXPECT_TRUE(std::isfinite(probe.SpeedAtPoint));
            }
            // Temperature simulations carry no residual field, so the figure checks below are
            // skipped for them.
            if (!stored.ForSpeed) {
                EXPECT_EQ(plane.GetResidual(), nullptr);
                continue;
            }
            ASSERT_NE(plane.GetResidual(), nullptr);
            // The floor of 0.05 m/s matches the speed that still air is counted as.
            EXPECT_GE(plane.GetAvgResidualSpeed(), 0.05);
            const THumanFigure& human = plane.GetHuman();
            // Only points in use carry results, and their draught rate must stay within the 0-100
            // % that DraughtRate clamps to.
            for (int i = 0; i < THumanFigure::PointCount; ++i) {
                if (!human.IsPointUsed(i))
                    continue;
                const TIntersection& point = human.GetSimResults()[i];
                EXPECT_GE(point.DRAtPoint, 0);
                EXPECT_LE(point.DRAtPoint, 100);
                EXPECT_TRUE(std::isfinite(point.TempAtPoint));
            }
        }
    }
    // More runs than rooms means at least one room contributes two or more stored simulations.
    EXPECT_GT(runs, static_cast<int>(v_Rooms.size()));
    EXPECT_GT(withJets, 0);
}

TEST_F(DemoProjectSimulation, SoundAtTheFigureIsTheRoomsLevelAtHeadAndChest)
{
    // Only the first room that has stored simulations is checked; the return below ends the test
    // there. FAIL is reached only if no room has any.
    for (Cls_Room* room : v_Rooms) {
        const std::vector<TStoredSimulation> simulations = StoredSimulations(*room);
        if (simulations.empty())
            continue;
        const Cls_SimSetting& setting = *simulations.front().Setting;
        TPlaneSimulation plane(*room, setting);
        plane.Run();
        const THumanFigure& human = plane.GetHuman();
        // Head 1.55989 m and chest 1.17070 m up (for a 1.7 m figure), on the figure's
        // centre line 0.32692 m from its left edge; across the plane at the other view's
        // figure or in the middle of the room.
        const double scale = setting.GetHumanSize() / 1.7;
        const double across = setting.GetHumanPos() + 0.32692305 * scale;
        // Looks up the other view's setting for the same season: view 3 pairs with view 1, and any
        // other view pairs with 3.
        const Cls_SimSetting* other =
            room->FindSimSetting(setting.GetView() == 3 ? 1 : 3, setting.GetForSummer(), true);
        const double depthWise = setting.GetView() == 3 ? room->GetDepth() : room->GetWidth();
        // With no other setting, the figure stands at half the room's depth (view 3) or width,
        // less 0.1120879. For example, a depth of 8 gives 3.8879.
        const double along =
            other ? other->GetHumanPos() + 0.32692305 * scale : depthWise / 2 - 0.1120879;
        // View 3 puts the across coordinate on X and the along coordinate on Z; other views swap
        // them.
        const TRoomPoint head = setting.GetView() == 3
                                    ? TRoomPoint{across, 1.55989015 * scale, along}
                                    : TRoomPoint{along, 1.55989015 * scale, across};
        TRoomPoint chest = head;
        chest.Y = 1.1706960666666666668 * scale;
        EXPECT_NEAR(human.GetSoundAtHead(), room->GetSoundLevel(head, setting.GetUnitAirflow()),
                    1e-9);
        EXPECT_NEAR(human.GetSoundAtChest(), room->GetSoundLevel(chest, setting.GetUnitAirflow()),
                    1e-9);
        EXPECT_GT(human.GetSoundAtHead(), 0);
        return;
    }
    FAIL() << "no room of the demo project can be simulated";
}

// The office's square diffusers blow four ways: in each section plane every one of them sends
// a jet to either side, wherever it sits.
TEST_F(DemoProjectSimulation, FourWayDiffusersBlowToBothSidesOfEitherPlane)
{
    const auto office = std::ranges::find_if(
        v_Rooms, [](const Cls_Room* Room) { return Room->GetName() == QStringLiteral("Office"); });
    ASSERT_NE(office, v_Rooms.end());
    // The office simulates both planes, listed as 3 then 1.
    EXPECT_EQ(SimulatedPlanes(**office), (std::vector<int>{3, 1}));
    for (const int view : {3, 1}) {
        SCOPED_TRACE(testing::Message() << "view " << view);
        TPlaneSimulation plane(**office, *(*office)->FindSimSetting(view, true, true));
        plane.Run();
        // Device ids from all zones; exactly two diffusers are expected, and each must own a left
        // and a right zone.
        std::set<int> devices;
        for (const std::unique_ptr<TZone>& zone : plane.GetZones())
            devices.insert(zone->GetDevice().Id);
        EXPECT_EQ(devices.size(), 2u);
        for (const int device : devices) {
            const auto [left, right] = TZone::GetDiffuserZones(plane.GetZones(), device);
            EXPECT_NE(left, nullptr) << "device " << device;
            EXPECT_NE(right, nullptr) << "device " << device;
        }
    }
}

// A figure stored beyond the end of the comfort zone stands at the zone's end, as the picture
// draws it: its points get the speeds there and draught rates from them, not none.
TEST_F(DemoProjectSimulation, FigureStoredBeyondTheComfortZoneIsSampledWhereItIsHeld)
{
    int checked = 0;
    ForEachVelocityPlane(v_Rooms, [&](Cls_Room& room, const TStoredSimulation& stored) {
        Cls_SimSetting& setting = *stored.Setting;
        const double storedPos = setting.GetHumanPos();
        const TProjectionData data = room.GetProjectionData(stored.View);
        THumanFigure sized;
        sized.SetHeightScale(setting.GetHumanSize());
        // held is the largest offset at which the scaled figure still fits inside the comfort
        // zone: the zone start plus its width, less the figure's width.
        const double held = data.Comfort.P1.X + data.ComfortWidth - sized.GetHumanWidth();

        // The setting is shared with the fixture's rooms, so the stored position is put back after
        // both runs.
        setting.SetHumanPos(held);
        TPlaneSimulation atZoneEnd(room, setting);
        atZoneEnd.Run();
        setting.SetHumanPos(held + 1);
        TPlaneSimulation beyond(room, setting);
        beyond.Run();
        setting.SetHumanPos(storedPos);

        const THumanFigure& human = beyond.GetHuman();
        EXPECT_NEAR(human.GetSimOffset(), held, 1e-12);
        ASSERT_GT(human.UsedPointCount(), 0);
        for (int i = 0; i < THumanFigure::PointCount; ++i) {
            if (!human.IsPointUsed(i))
                continue;
            const TIntersection& point = human.GetSimResults()[i];
            const TIntersection& expected = atZoneEnd.GetHuman().GetSimResults()[i];
            // A point on the zone's end (the hand of the held figure) lies outside the grid.
            const double x = human.GetPoint(i).X;
            // Only points strictly inside the zone are required to reach still-air speed. A point
            // on the zone's end lies outside the grid.
            if (x > data.Comfort.P1.X && x < data.Comfort.P2.X) {
                EXPECT_GE(point.SpeedAtPoint, TResidualData::StillAir) << "point " << i + 1;
            }
            // Exact comparison: the run one metre beyond must sample the very same place as the
            // run at the zone's end.
            EXPECT_EQ(point.SpeedAtPoint, expected.SpeedAtPoint) << "point " << i + 1;
            EXPECT_EQ(point.TempAtPoint, expected.TempAtPoint) << "point " << i + 1;
            EXPECT_DOUBLE_EQ(point.DRAtPoint,
                             DraughtRate::Calc(point.TempAtPoint, point.SpeedAtPoint))
                << "point " << i + 1;
        }
        // The averages and both sound levels must match exactly too, since the figure is held at
        // the same offset.
        EXPECT_EQ(human.GetAverageHuman().DraughtRate,
                  atZoneEnd.GetHuman().GetAverageHuman().DraughtRate);
        EXPECT_EQ(human.GetSoundAtHead(), atZoneEnd.GetHuman().GetSoundAtHead());
        EXPECT_EQ(human.GetSoundAtChest(), atZoneEnd.GetHuman().GetSoundAtChest());
        ++checked;
    });
    EXPECT_GT(checked, 0);
}

// The plane shown unless another is asked for follows the room's own simulation view when
// the room has that plane, else its primary plane.
TEST_F(DemoProjectSimulation, DefaultPlaneIsTheRoomsOwnViewWhenItHasIt)
{
    struct TCase
    {
        const char* Room;
        int OwnView;
        std::vector<int> Planes;
        int Default;
    };
    // Open space has both planes, so its default follows the view it is set to. Kitchen has only
    // plane 1, so its default is 1 whatever its view.
    const std::vector<TCase> cases{{"Open space", 3, {3, 1}, 3},
                                   {"Open space", 1, {3, 1}, 1},
                                   {"Kitchen", 3, {1}, 1},
                                   {"Kitchen", 1, {1}, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Room << " seen in view " << c.OwnView);
        const auto found = std::ranges::find_if(v_Rooms, [&](const Cls_Room* room) {
            return room->GetName() == QString::fromUtf8(c.Room);
        });
        ASSERT_NE(found, v_Rooms.end());
        Cls_Room& room = **found;
        // The room's own view is saved and restored, so later tests see the room unchanged.
        const int ownView = room.GetSimView();
        room.SetSimView(c.OwnView);
        EXPECT_EQ(SimulatedPlanes(room), c.Planes);
        EXPECT_EQ(DefaultSimPlane(room), c.Default);
        room.SetSimView(ownView);
    }
}
