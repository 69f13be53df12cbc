#pragma once

#include "foundation/ZoneGeometry.h"

#include <QString>

#include <bitset>
#include <initializer_list>
#include <memory>
#include <vector>

class Cls_Device;
class Cls_Section;

// Grill kinds of selection settings, walls and devices.
constexpr int GrillKindSupply = 1;
constexpr int GrillKindExhaust = 2;

// Mounting codes of a selection setting and the sets the room model works with.
struct TMounting
{
    static constexpr int None = 0;
    static constexpr int Ceiling = 1;
    static constexpr int Floor = 2;
    static constexpr int LeftWall = 6;
    static constexpr int RightWall = 7;
    static constexpr int FrontWall = 8;
    static constexpr int BackWall = 9;
    static constexpr int LeftRightWalls = 10;
    static constexpr int FrontBackWalls = 11;
    static constexpr int DuctBottom = 12;
    static constexpr int DuctLeft = 13;
    static constexpr int DuctRight = 14;
    static constexpr int DuctLeftRight = 15;

    static constexpr bool IsCeilingOrFloor(int Mounting)
    {
        return Mounting == Ceiling || Mounting == Floor;
    }
    static constexpr bool IsSingleWall(int Mounting)
    {
        return Mounting >= LeftWall && Mounting <= BackWall;
    }
    static constexpr bool IsTwoWalls(int Mounting)
    {
        return Mounting == LeftRightWalls || Mounting == FrontBackWalls;
    }
    static constexpr bool IsWall(int Mounting)
    {
        return Mounting >= LeftWall && Mounting <= FrontBackWalls;
    }
    static constexpr bool IsSingleSideDuct(int Mounting)
    {
        return Mounting >= DuctBottom && Mounting <= DuctRight;
    }
    static constexpr bool IsTwoSideDuct(int Mounting) { return Mounting == DuctLeftRight; }
    static constexpr bool IsDuct(int Mounting)
    {
        return Mounting >= DuctBottom && Mounting <= DuctLeftRight;
    }
    // Mountings whose quantity is shared by two walls or two duct sides.
    static constexpr bool IsTwoSided(int Mounting)
    {
        return IsTwoWalls(Mounting) || IsTwoSideDuct(Mounting);
    }
};

// The limits a room's design is checked against. Sound power NR, sound pressure dB(A),
// face velocities m/s, pressure drop Pa per unit, draught rate and ADPI %.
struct TDesignLimits
{
    double MaxNoiseRate = 0;
    double MaxSoundPressure = 0;
    double MaxSupplyFaceVelocity = 0;
    double MaxExhaustFaceVelocity = 0;
    double MaxPressureDrop = 0;
    double MaxDraughtRate = 0;
    double MinADPI = 0;
};

// Projection views of a room: 0 ceiling seen from above, 1 left, 2 right, 3 front, 4 back
// wall, 5 floor. The simulation works in the section planes of views 3 and 1.
struct TRoomView
{
    static constexpr int Ceiling = 0;
    static constexpr int LeftWall = 1;
    static constexpr int RightWall = 2;
    static constexpr int FrontWall = 3;
    static constexpr int BackWall = 4;
    static constexpr int Floor = 5;

    static constexpr bool IsSideWall(int View) { return View >= LeftWall && View <= BackWall; }
    // The facing view; a view outside 0-5 has none and stays itself.
    static constexpr int Opposite(int View)
    {
        constexpr int opposites[] = {5, 2, 1, 4, 3, 0};
        return View >= Ceiling && View <= Floor ? opposites[View] : View;
    }
};

// Simulation views as a bit set: bit 1 view 1, bit 3 view 3.
using TSimViewSet = int;
constexpr TSimViewSet SimViewsNone = 0;
constexpr TSimViewSet SimView1Only = 2;
constexpr TSimViewSet SimView3Only = 8;
constexpr TSimViewSet SimViewsBoth = 10;

// The two simulation views a room offers; -1 for none.
struct TSimViews
{
    int View1 = -1;
    int View2 = -1;
};

// The room as seen in one view: the plane's size and the comfort zone in it, m.
struct TProjectionData
{
    double ProjWidth = 0;
    double ProjHeight = 0;
    double ComfortWidth = 0;
    double ComfortHeight = 0;
    TZoneRect Comfort;
};

// What lies at each edge of a projection drawing.
struct TProjectionStrings
{
    QString LeftStr;
    QString RightStr;
    QString TopStr;
    QString BottomStr;
};

// What walls and zones need of the product and the selection setting of one grill kind.
// Sizes in m.
struct TDeviceInfo
{
    int AngleCount = 0;
    int Mounting = 0;
    int Directions = 0;
    int Slots = 0;
    int SlotDistribution = 0;
    double Diam = 0;
    double Length = 0;
    double Width = 0;
    double DuctRadius = 0;
};

// A place on the floor plan, m from the room's front left corner.
struct TPlanPoint
{
    double X = 0;
    double Z = 0;
};

// Sound pressure range over the occupied zone, dB(A), and where each end of it is heard.
struct TSoundMinMax
{
    double MinSoundPressure = 0;
    double MaxSoundPressure = 0;
    TPlanPoint HumanPosMin;
    TPlanPoint HumanPosMax;
};

struct TSoundData
{
    TSoundMinMax Standing;
    TSoundMinMax Sitting;
    double RTime = 0; // reverberation time, s
};

// Free jets, vertical free jets, wall (attached) jets; each compact, linear, radial.
enum class TJetType
{
    CompactFree,
    LinearFree,
    RadialFree,
    CompactVertFree,
    LinearVertFree,
    RadialVertFree,
    CompactWall,
    LinearWall,
    RadialWall
};

// The side of a device a jet goes to.
enum class TJetFlow
{
    LeftOnly,
    RightOnly,
    LeftAndRight,
    Perpendicular
};

// Numbers of rows and columns of a device grid.
struct TRowsAndCols
{
    int Rows = 0;
    int Cols = 0;
};

// Numbers of supply and exhaust devices.
struct TDeviceCount
{
    int Supply = 0;
    int Exhaust = 0;

    int Total() const { return Supply + Exhaust; }
};

// Parallel jet lines of a wall: their number and mean spacing, m.
struct TParallelData
{
    int Count = 0;
    double Distance = 0;
};

// Where a section may be moved to, m; IsSlotLength tells that a slot diffuser's length
// governs the step.
struct TMoveRange
{
    double Lowest = 0;
    double Highest = 0;
    bool IsSlotLength = false;
};

// A range along one axis of the room, m.
struct TAxisRange
{
    double Start = 0;
    double End = 0;
};

// Simulation data of a device: its view (0 in the wall plane, 1 down from a duct, 2 up from
// the floor, 3 and 4 the sides of a duct or a side wall), rotation and place in the section.
struct TDeviceSimData
{
    int View = 0;
    bool Rotated = false;
    double Y = 0;
    double X = 0;
};

// Whether a device hangs on a duct, which way the duct runs and at what height, m.
struct TDuctData
{
    bool DuctInCols = false;
    double DuctHeight = 0;
    bool Found = false;
};

// Owned lists (a wall's sections and devices) and lists that borrow from them.
using TSectionList = std::vector<std::unique_ptr<Cls_Section>>;
using TDeviceList = std::vector<std::unique_ptr<Cls_Device>>;
using TSectionRefList = std::vector<Cls_Section*>;
using TDeviceRefList = std::vector<Cls_Device*>;

// Simulation-setting slots 1-8 of a room (TSimSettingRange):
//   1 winter speed view 3     2 winter speed view 1
//   3 winter delta-T view 3   4 winter delta-T view 1
//   5 summer speed view 3     6 summer speed view 1
//   7 summer delta-T view 3   8 summer delta-T view 1
constexpr int SimSettingSlotCount = 8;
// A set of slots; bit i stands for slot i (bit 0 unused).
using TSimSlotSet = std::bitset<SimSettingSlotCount + 1>;

inline TSimSlotSet SimSlots(std::initializer_list<int> Slots)
{
    TSimSlotSet set;
    for (const int slot : Slots)
        set.set(static_cast<std::size_t>(slot));
    return set;
}

// The slot of a season, contour kind and simulation view (view 3 or any other).
constexpr int SimSettingSlot(bool ForSummer, bool ForSpeed, int SimView)
{
    return (ForSummer ? 5 : 1) + (ForSpeed ? 0 : 2) + (SimView == 3 ? 0 : 1);
}
