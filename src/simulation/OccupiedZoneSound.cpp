/*
 * Searches the occupied zone of the floor plan for the quietest and loudest sound pressure, at
 * standing head height and at sitting chest height. CalcSoundSpectrum proposes plan points: the
 * zone's corners, edge midpoints and centre, the devices of the main, opposite and exhaust walls,
 * and midpoints of device pairs. TSpectrumSearch moves each point to the nearest place in the
 * zone, asks the room for the level there, and keeps the extremes with their places. Device room
 * positions are recalculated first, so the device points and the levels use current positions.
 */
#include "simulation/OccupiedZoneSound.h"

#include "room/Device.h"
#include "room/Room.h"
#include "room/SimSetting.h"
#include "room/Wall.h"
#include "simulation/HumanFigure.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

using TPlanPoints = std::vector<TRoomPoint>;

TPlanPoints DevicePoints(const Cls_Wall* Wall, int GrillKind)
{
    TPlanPoints Points;
    if (Wall)
        for (const auto& Device : Wall->GetDevices(GrillKind))
            Points.push_back(Device->Get3D());
    return Points;
}

TRoomPoint Midpoint(const TRoomPoint& A, const TRoomPoint& B)
{
    // Y is set to 0 because Eval reads only the plan coordinates X and Z.
    return {(A.X + B.X) / 2, 0, (A.Z + B.Z) / 2};
}

// The occupied zone on the floor plan: the room less its comfort distances.
struct TOccupiedZone
{
    double Left;
    double Right;
    double Front;
    double Back;

    // The clamps in Nearest need Left <= Right and Front <= Back. For example, a room 3 m wide
    // with 2 m comfort distances on both sides gives Left 2 and Right 1, which collapse to 1.5.
    explicit TOccupiedZone(const Cls_Room& Room)
        : Left(Room.GetComfortDistanceLeft()),
          Right(Room.GetWidth() - Room.GetComfortDistanceRight()),
          Front(Room.GetComfortDistanceFront()),
          Back(Room.GetDepth() - Room.GetComfortDistanceBack())
    {
        // Distances that leave no zone leave its middle line.
        if (Left > Right)
            Left = Right = (Left + Right) / 2;
        if (Front > Back)
            Front = Back = (Front + Back) / 2;
    }

    // The nearest place of the zone: devices sit in walls and ceilings, listeners do not.
    TPlanPoint Nearest(double X, double Z) const
    {
        return {std::clamp(X, Left, Right), std::clamp(Z, Front, Back)};
    }
};

class TSpectrumSearch
{
public:
    TSpectrumSearch(Cls_Room& Room, const Cls_SimSetting& Setting)
        : v_Room(Room), v_Zone(Room), v_Airflow(Setting.GetUnitAirflow()),
          v_Heights(THumanFigure::GetHumanSoundHeights(Setting.GetHumanSize()))
    {
        // Min starts at INT_MAX and max at 0, so the first level heard replaces the minimum. A
        // level at or below 0 never replaces the maximum.
        for (TSoundMinMax* Range : {&v_Data.Standing, &v_Data.Sitting}) {
            Range->MinSoundPressure = INT_MAX;
            Range->MaxSoundPressure = 0;
        }
    }

    const TOccupiedZone& Zone() const { return v_Zone; }

    // Listens at the place of the occupied zone nearest to (X, Z).
    void Eval(double X, double Z)
    {
        const TPlanPoint At = v_Zone.Nearest(X, Z);
        // Both listeners share the same plan place; only the height differs.
        Listen(v_Data.Standing, At, v_Heights.Head);
        Listen(v_Data.Sitting, At, v_Heights.Chest);
    }

    // Each device, and midway between each pair within the list.
    void EvalList(const TPlanPoints& List)
    {
        // J starts at I + 1, so each unordered pair is visited once. n devices give n points plus
        // n(n−1)/2 midpoints; for example, 3 devices give 6 points.
        for (size_t I = 0; I < List.size(); ++I) {
            Eval(List[I].X, List[I].Z);
            for (size_t J = I + 1; J < List.size(); ++J) {
                const TRoomPoint Mid = Midpoint(List[I], List[J]);
                Eval(Mid.X, Mid.Z);
            }
        }
    }

    // Midway between device I of the first list and device J > I of the second.
    void EvalBetween(const TPlanPoints& First, const TPlanPoints& Second)
    {
        // Indices are matched across the two lists, so First[I] is paired only with entries of
        // Second after index I. With two devices in each list, only the midpoint of First[0] and
        // Second[1] is heard.
        for (size_t I = 0; I < First.size(); ++I)
            for (size_t J = I + 1; J < Second.size(); ++J) {
                const TRoomPoint Mid = Midpoint(First[I], Second[J]);
                Eval(Mid.X, Mid.Z);
            }
    }

    TSoundData Result(double ReverberationTime)
    {
        // Without any point heard the range is empty, not INT_MAX.
        for (TSoundMinMax* Range : {&v_Data.Standing, &v_Data.Sitting})
            if (Range->MinSoundPressure > Range->MaxSoundPressure)
                Range->MinSoundPressure = Range->MaxSoundPressure;
        v_Data.RTime = ReverberationTime;
        return v_Data;
    }

private:
    void Listen(TSoundMinMax& Range, TPlanPoint At, double Height)
    {
        // The y of the room point is the listener's height. The level is taken for the setting's
        // unit airflow per device.
        const double Level = v_Room.GetSoundLevel({At.X, Height, At.Z}, v_Airflow);
        // Both ends are checked: the first point heard is the quietest so far as well.
        if (Level > Range.MaxSoundPressure) {
            Range.MaxSoundPressure = Level;
            Range.HumanPosMax = At;
        }
        if (Level < Range.MinSoundPressure) {
            Range.MinSoundPressure = Level;
            Range.HumanPosMin = At;
        }
    }

    Cls_Room& v_Room;
    TOccupiedZone v_Zone;
    double v_Airflow;
    THumanSoundHeights v_Heights;
    TSoundData v_Data;
};

} // namespace

TSoundData CalcSoundSpectrum(Cls_Room& Room, const Cls_SimSetting& Setting)
{
    Room.CalcDevice3DPositions();
    TSpectrumSearch Search(Room, Setting);

    // The bounds are read from the search, so the nine points below use the same collapsed zone
    // that Nearest clamps to.
    const TOccupiedZone& Zone = Search.Zone();
    const double L = Zone.Left;
    const double R = Zone.Right;
    const double F = Zone.Front;
    const double B = Zone.Back;
    // The order is the four corners, then the four edge midpoints, then the centre of the zone.
    for (const auto& [X, Z] :
         {std::pair{L, F}, std::pair{L, B}, std::pair{R, B}, std::pair{R, F},
          std::pair{L, (F + B) / 2}, std::pair{(L + R) / 2, B}, std::pair{R, (F + B) / 2},
          std::pair{(L + R) / 2, F}, std::pair{(L + R) / 2, (F + B) / 2}})
        Search.Eval(X, Z);

    const TPlanPoints MainSupply = DevicePoints(Room.GetMainWall(), GrillKindSupply);
    const TPlanPoints MainExhaust = DevicePoints(Room.GetMainWall(), GrillKindExhaust);
    const TPlanPoints OppositeSupply = DevicePoints(Room.GetOppositeWall(), GrillKindSupply);
    const TPlanPoints OppositeExhaust = DevicePoints(Room.GetOppositeWall(), GrillKindExhaust);
    // Each wall and grill kind is searched on its own: its devices and the midpoints of their
    // pairs.
    for (const TPlanPoints* List : {&MainSupply, &MainExhaust, &OppositeSupply, &OppositeExhaust})
        Search.EvalList(*List);
    Search.EvalBetween(MainSupply, MainExhaust);
    Search.EvalBetween(OppositeSupply, OppositeExhaust);
    // Every main-wall list is paired with every opposite-wall list, supply and exhaust alike.
    for (const TPlanPoints* Main : {&MainSupply, &MainExhaust})
        for (const TPlanPoints* Opposite : {&OppositeSupply, &OppositeExhaust})
            Search.EvalBetween(*Main, *Opposite);
    // Each exhaust wall adds its own devices, the midpoints between them, and midpoints towards
    // the supply devices of the main and opposite walls.
    for (const auto& Wall : Room.GetExhaustWalls()) {
        const TPlanPoints Exhaust = DevicePoints(Wall.get(), GrillKindExhaust);
        Search.EvalList(Exhaust);
        Search.EvalBetween(Exhaust, MainSupply);
        Search.EvalBetween(Exhaust, OppositeSupply);
    }
    return Search.Result(
        Room.GetReverberationTime(Room.GetHeight(), Room.GetDepth(), Room.GetWidth()));
}
