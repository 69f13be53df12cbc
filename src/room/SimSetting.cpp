/*
 * Reads and writes the stored values of one room simulation, falling back to the preferences'
 * defaults while a first value still holds the NotSet mark. Speeds and temperature differences
 * live in the same four contour fields, so storing one set replaces the other; only the speed
 * reader substitutes defaults. CheckTemps is a static helper that changes a temperature pair in
 * place, and LoadColorTable picks four consecutive entries of the colour store.
 */
#include "room/SimSetting.h"

#include "room/Room.h"

#include <cmath>

std::unique_ptr<Cls_Room> Cls_SimSetting::GetRoom() const
{
    return GetRelated<Cls_Room>(Fld_Room);
}

void Cls_SimSetting::SetRoom(const Cls_Room* TheRoom)
{
    SetRelatedObject(Fld_Room, TheRoom);
}

void Cls_SimSetting::SetSpeeds()
{
    SaveSpeeds(TPreferenceStore::GetSpeedDefs());
}

TSimVals Cls_SimSetting::GetSpeeds() const
{
    // Only the first value is tested: ContourVal1 at 1000 gives all four defaults even when the
    // other three were stored.
    if (GetContourVal1() >= NotSet)
        return TPreferenceStore::GetSpeedDefs();
    return {GetContourVal1(), GetContourVal2(), GetContourVal3(), GetContourVal4()};
}

void Cls_SimSetting::SaveSpeeds(const TSimVals& Speeds)
{
    SetContourVal1(Speeds[0]);
    SetContourVal2(Speeds[1]);
    SetContourVal3(Speeds[2]);
    SetContourVal4(Speeds[3]);
}

void Cls_SimSetting::SetDeltaTs()
{
    SaveDeltaTs(TPreferenceStore::GetDeltaTDefs());
}

TSimVals Cls_SimSetting::GetDeltaTs() const
{
    // Reads the fields the speeds use, without substitution, so a fresh record answers {1000,
    // 1000, 1000, 1000}.
    return {GetContourVal1(), GetContourVal2(), GetContourVal3(), GetContourVal4()};
}

void Cls_SimSetting::SaveDeltaTs(const TSimVals& DeltaTs)
{
    // Writing through SaveSpeeds means the stored speeds are overwritten by these differences.
    SaveSpeeds(DeltaTs);
}

void Cls_SimSetting::SetHumanPoints()
{
    // Indexes points 0 to 4, so the preference list must hold at least five points.
    const THumanPoints points = TPreferenceStore::GetHumanPoints();
    SetHuman1X(points[0].X);
    SetHuman1Y(points[0].Y);
    SetHuman2X(points[1].X);
    SetHuman2Y(points[1].Y);
    SetHuman3X(points[2].X);
    SetHuman3Y(points[2].Y);
    SetHuman4X(points[3].X);
    SetHuman4Y(points[3].Y);
    SetHuman5X(points[4].X);
    SetHuman5Y(points[4].Y);
}

THumanPoints Cls_SimSetting::GetHumanPoints() const
{
    // As with the speeds, only point 1 X decides whether the preference points are answered.
    if (GetHuman1X() >= NotSet)
        return TPreferenceStore::GetHumanPoints();
    return {{{GetHuman1X(), GetHuman1Y()},
             {GetHuman2X(), GetHuman2Y()},
             {GetHuman3X(), GetHuman3Y()},
             {GetHuman4X(), GetHuman4Y()},
             {GetHuman5X(), GetHuman5Y()}}};
}

void Cls_SimSetting::CheckTemps(bool ForSummer, double& RoomTemp, double& JetTemp,
                                double RequiredDiff)
{
    // Taken before any change so that, when the jet temperature is clamped below, the room
    // temperature keeps this original difference.
    const double difference = std::abs(RoomTemp - JetTemp);
    if (difference >= RequiredDiff)
        return;
    if (ForSummer) {
        // Summer cools: the jet goes RequiredDiff below the room. Example: room 24, jet 22,
        // RequiredDiff 5 gives difference 2, so the jet becomes 19. When the jet falls under
        // MinJetTemp it is set to MinJetTemp and the room to MinJetTemp plus the old difference.
        if (RoomTemp < JetTemp + RequiredDiff)
            JetTemp = RoomTemp - RequiredDiff;
        if (JetTemp < Cls_Room::MinJetTemp) {
            JetTemp = Cls_Room::MinJetTemp;
            RoomTemp = Cls_Room::MinJetTemp + difference;
        }
    } else {
        // Winter heats: the jet goes RequiredDiff above the room, and past MaxJetTemp the pair is
        // pinned to MaxJetTemp and MaxJetTemp minus the old difference.
        if (RoomTemp > JetTemp - RequiredDiff)
            JetTemp = RoomTemp + RequiredDiff;
        if (JetTemp > Cls_Room::MaxJetTemp) {
            JetTemp = Cls_Room::MaxJetTemp;
            RoomTemp = Cls_Room::MaxJetTemp - difference;
        }
    }
}

TSimColors Cls_SimSetting::LoadColorTable(bool ForSpeed) const
{
    // Base index 0 for speed colours, 8 for temperature colours, plus 4 when the room is cooler
    // than the jet. Example: temperature view, room 20, jet 30 gives first 12 and entries 12 to
    // 15.
    const int first = (ForSpeed ? 0 : 8) + (GetRoomTemp() < GetJetTemp() ? 4 : 0);
    TSimColors colors{};
    for (int i = 0; i < 4; ++i)
        colors[static_cast<std::size_t>(i)] = TColorStore::GetColor(first + i);
    return colors;
}
