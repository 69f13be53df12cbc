// The quietest and loudest places of the occupied zone: heard at head height standing and at
// chest height sitting, no quieter than under a device at its loudest, a real quietest place,
// each recorded where it is heard inside the occupied zone, the room's reverberation time.

#include "demo/DemoProject.h"
#include "DemoRooms.h"
#include "GuiEnvironment.h"
#include "model/Floor.h"
#include "room/Device.h"
#include "room/SimSetting.h"
#include "room/Wall.h"
#include "simulation/HumanFigure.h"
#include "simulation/OccupiedZoneSound.h"
#include "simulation/RoomSimulations.h"

#include <gtest/gtest.h>

namespace {

using OccupiedZoneSound = TDemoRooms;

TEST_F(OccupiedZoneSound, IsLoudestUnderADeviceAndQuieterElsewhere)
{
    for (const char* Name : {"Office", "Meeting room", "Open space"}) {
        SCOPED_TRACE(Name);
        Cls_Room& Room = TDemoRooms::Room(Name);
        const Cls_SimSetting* Setting = nullptr;
        for (const TStoredSimulation& Stored : StoredSimulations(Room))
            if (!Setting && Stored.ForSummer && Stored.ForSpeed)
                Setting = Stored.Setting;
        ASSERT_NE(Setting, nullptr);
        const TSoundData Sound = CalcSoundSpectrum(Room, *Setting);

        // The places searched include every point under a supply device, so the loudest place
        // is at least as loud as the loudest of those (between devices, where several are
        // heard, it can be louder).
        const THumanSoundHeights Heights =
            THumanFigure::GetHumanSoundHeights(Setting->GetHumanSize());
        double Loudest = 0;
        for (const auto& Device : Room.GetMainWall()->GetDevices(GrillKindSupply)) {
            const TRoomPoint At = Device->Get3D();
            const double Level =
                Room.GetSoundLevel({At.X, Heights.Head, At.Z}, Setting->GetUnitAirflow());
            Loudest = std::max(Loudest, Level);
        }
        EXPECT_GE(Sound.Standing.MaxSoundPressure, Loudest - 1e-9);
        EXPECT_GT(Loudest, 0);

        // A real quietest place, below the loudest, at another place of the occupied zone.
        EXPECT_GT(Sound.Standing.MinSoundPressure, 0);
        EXPECT_LT(Sound.Standing.MinSoundPressure, Sound.Standing.MaxSoundPressure);
        EXPECT_LT(Sound.Sitting.MinSoundPressure, Sound.Sitting.MaxSoundPressure);
        for (const TPlanPoint& At : {Sound.Standing.HumanPosMin, Sound.Standing.HumanPosMax,
                                     Sound.Sitting.HumanPosMin, Sound.Sitting.HumanPosMax}) {
            EXPECT_GE(At.X, Room.GetComfortDistanceLeft() - 1e-12);
            EXPECT_LE(At.X, Room.GetWidth() - Room.GetComfortDistanceRight() + 1e-12);
            EXPECT_GE(At.Z, Room.GetComfortDistanceFront() - 1e-12);
            EXPECT_LE(At.Z, Room.GetDepth() - Room.GetComfortDistanceBack() + 1e-12);
        }
        EXPECT_FALSE(Sound.Standing.HumanPosMin.X == Sound.Standing.HumanPosMax.X &&
                     Sound.Standing.HumanPosMin.Z == Sound.Standing.HumanPosMax.Z);
        // Seated ears are farther from the ceiling: quieter at the loudest place.
        EXPECT_LT(Sound.Sitting.MaxSoundPressure, Sound.Standing.MaxSoundPressure);
        EXPECT_DOUBLE_EQ(Sound.RTime, Room.GetReverberationTime(Room.GetHeight(), Room.GetDepth(),
                                                                Room.GetWidth()));
    }
}

// One nozzle in the middle of the left wall of a 4 m x 3 m room whose occupied zone keeps
// 0.5 m from every wall: the loudest place of the zone is the one nearest the nozzle,
// (0.5, 1.5), not the nozzle's own place in the wall, and the quietest the far side of the
// zone, x = 3.5, at a back or front corner, standing and sitting alike.
TEST_F(OccupiedZoneSound, EndsAreHeardInsideTheZoneNearestAndFarthestFromAWallDevice)
{
    TRoomDefs Defs;
    Defs.Width = 4;
    Defs.Depth = 3;
    Defs.Height = 3;
    Defs.DistLeft = Defs.DistRight = Defs.DistFront = Defs.DistBack = 0.5;
    Defs.SupplyAirflow = 100;
    Cls_Floor& Floor =
        *s_Root->GetAvailableBuildings(true).front()->GetAvailableFloors(true).front();
    Cls_Room& Room = *Floor.SaveRoom(nullptr, -1, 0, Defs, QStringLiteral("Nozzle room"));
    constexpr int NozzleProduct = 42;
    constexpr int LeftWall = 6;
    TDemoProject::EquipSupply(Room, NozzleProduct, LeftWall, 1, 1);
    ASSERT_FALSE(Room.GetSupplyAndExhaust());
    const auto& Devices = Room.GetMainWall()->GetDevices(GrillKindSupply);
    ASSERT_EQ(Devices.size(), 1U);
    ASSERT_DOUBLE_EQ(Devices.front()->Get3D().X, 0);
    ASSERT_DOUBLE_EQ(Devices.front()->Get3D().Z, 1.5);

    const std::vector<TStoredSimulation> Stored = StoredSimulations(Room);
    ASSERT_FALSE(Stored.empty());
    const TSoundData Sound = CalcSoundSpectrum(Room, *Stored.front().Setting);
    for (const TSoundMinMax* Range : {&Sound.Standing, &Sound.Sitting}) {
        EXPECT_DOUBLE_EQ(Range->HumanPosMax.X, 0.5);
        EXPECT_DOUBLE_EQ(Range->HumanPosMax.Z, 1.5);
        EXPECT_DOUBLE_EQ(Range->HumanPosMin.X, 3.5);
        EXPECT_TRUE(Range->HumanPosMin.Z == 0.5 || Range->HumanPosMin.Z == 2.5)
            << Range->HumanPosMin.Z;
        EXPECT_LT(Range->MinSoundPressure, Range->MaxSoundPressure);
    }
}

} // namespace
