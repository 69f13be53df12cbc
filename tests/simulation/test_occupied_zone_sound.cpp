// The quietest and loudest places of the occupied zone: heard at head height standing and at
// chest height sitting, no quieter than under a device at its loudest, a real quietest place,
// the seated positions recorded beside the standing ones, the room's reverberation time.

#include "DemoRooms.h"
#include "GuiEnvironment.h"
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

        // A real quietest place, below the loudest, within the room; seated positions are
        // recorded 0.32692305 m beside the standing ones.
        EXPECT_GT(Sound.Standing.MinSoundPressure, 0);
        EXPECT_LT(Sound.Standing.MinSoundPressure, Sound.Standing.MaxSoundPressure);
        EXPECT_LT(Sound.Sitting.MinSoundPressure, Sound.Sitting.MaxSoundPressure);
        EXPECT_GE(Sound.Standing.HumanPosMin, 0);
        const double Along = Setting->GetView() == 3 ? Room.GetWidth() : Room.GetDepth();
        EXPECT_LE(Sound.Standing.HumanPosMin, Along);
        EXPECT_LE(Sound.Standing.HumanPosMax, Along);
        EXPECT_GE(Sound.Sitting.HumanPosMax, 0.32692305 - 1e-12);
        // Seated ears are farther from the ceiling: quieter at the loudest place.
        EXPECT_LT(Sound.Sitting.MaxSoundPressure, Sound.Standing.MaxSoundPressure);
        EXPECT_DOUBLE_EQ(Sound.RTime, Room.GetReverberationTime(Room.GetHeight(), Room.GetDepth(),
                                                                Room.GetWidth()));
    }
}

} // namespace
