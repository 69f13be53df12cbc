/*
 * Gives a room record its related walls and settings, stores a TRoomDefs set on it, and copies
 * walls and settings from another room. It also maps mountings and views to message texts,
 * projection sizes and comfort-zone rectangles, checks temperatures against fixed limits and
 * derives the air-change rate from the supply airflow and the volume.
 */
#include "room/Room.h"

#include "foundation/BaseMsg.h"
#include "foundation/Units.h"
#include "objectstore/RecordNames.h"

#include <cmath>

std::vector<std::unique_ptr<Cls_Wall>> Cls_Room::GetAllWall() const
{
    return GetAllRelated<Cls_Wall>(Cls_Wall::Fld_Room);
}

std::vector<std::unique_ptr<Cls_SimSetting>> Cls_Room::GetAllSimSetting() const
{
    return GetAllRelated<Cls_SimSetting>(Cls_SimSetting::Fld_Room);
}

std::vector<std::unique_ptr<Cls_SelSetting>> Cls_Room::GetAllSelSetting() const
{
    return GetAllRelated<Cls_SelSetting>(Cls_SelSetting::Fld_Room);
}

void Cls_Room::SaveRoom(double AcousticData, int AcousticType, const TRoomDefs& Defs,
                        const QString& TheName)
{
    SetSimView(3);
    SetName(TheName);
    SetRoomSupplyAirflow(Defs.SupplyAirflow);
    SetRoomExhaustAirflow(Defs.ExhaustAirflow);
    SetRoomSummerTemp(Defs.RoomSummerTemp);
    SetRoomWinterTemp(Defs.RoomWinterTemp);
    SetJetSummerTemp(Defs.JetSummerTemp);
    SetJetWinterTemp(Defs.JetWinterTemp);
    SetWidth(Defs.Width);
    SetDepth(Defs.Depth);
    SetHeight(Defs.Height);
    SetComfortHeight(Defs.ZoneHeight);
    SetComfortDistanceLeft(Defs.DistLeft);
    SetComfortDistanceRight(Defs.DistRight);
    SetComfortDistanceFront(Defs.DistFront);
    SetComfortDistanceBack(Defs.DistBack);
    SetMaxNoiseRate(Defs.RoomNoiseRate);
    SetAcousticType(AcousticType);
    SetAcousticData(AcousticData);
    Update();
}

void Cls_Room::CopyWalls(const Cls_Room& Source)
{
    for (const std::unique_ptr<Cls_Wall>& wall : Source.GetAllWall()) {
        // Each copy is attached to this room and inserted before the source wall's sections and
        // devices are copied onto it.
        std::unique_ptr<Cls_Wall> copy = wall->CopyObject(true);
        copy->SetRoom(this);
        copy->Insert();
        copy->CopySectionAndDevices(*wall);
    }
    // The loaded-walls flag is cleared so that walls read before the copy are not taken as
    // current.
    v_WallsLoaded = false;
}

namespace {

template <class T>
void CopyRecordsTo(const std::vector<std::unique_ptr<T>>& Records, const Cls_Room& Target)
{
    for (const std::unique_ptr<T>& record : Records) {
        std::unique_ptr<T> copy = record->CopyObject(true);
        copy->SetRoom(&Target);
        copy->Insert();
    }
}

} // namespace

void Cls_Room::CopySettings(const Cls_Room& Source)
{
    CopyRecordsTo(Source.GetAllSelSetting(), *this);
    CopyRecordsTo(Source.GetAllSimSetting(), *this);
    // The selection cache and each synced sim-setting slot are dropped, so nothing from before the
    // copy is returned afterwards.
    v_SelSettings.Reset();
    for (std::unique_ptr<Cls_SimSetting>& slot : v_SyncedSimSettings)
        slot.reset();
}

int Cls_Room::GetUniqueNr(int InitNumber) const
{
    return TRecordNames::UniqueNr(GetName(), TPreferenceStore::GetNameDefs().DefRoom, InitNumber);
}

QString Cls_Room::GetDefName(int UniqueNr)
{
    return TRecordNames::DefName(TPreferenceStore::GetNameDefs().DefRoom, UniqueNr);
}

QString Cls_Room::GetProjectionName(int Mounting)
{
    int msgNr = 0;
    switch (Mounting) {
    case TMounting::Ceiling:
        msgNr = 477;
        break;
    case TMounting::Floor:
        msgNr = 479;
        break;
    case TMounting::LeftWall:
        msgNr = 448;
        break;
    case TMounting::RightWall:
        msgNr = 451;
        break;
    case TMounting::FrontWall:
        msgNr = 447;
        break;
    case TMounting::BackWall:
        msgNr = 441;
        break;
    case TMounting::LeftRightWalls:
        msgNr = 449;
        break;
    case TMounting::FrontBackWalls:
        msgNr = 446;
        break;
    case TMounting::DuctBottom:
        msgNr = 442;
        break;
    case TMounting::DuctLeft:
        msgNr = 443;
        break;
    case TMounting::DuctRight:
        msgNr = 445;
        break;
    case TMounting::DuctLeftRight:
        msgNr = 444;
        break;
    default:
        // A mounting with no message gives an empty string rather than a text.
        return QString();
    }
    return TBaseMsg::GetUnicodeString(msgNr);
}

int Cls_Room::MountingToView(int Mounting)
{
    switch (Mounting) {
    case TMounting::Floor:
        return TRoomView::Floor;
    case TMounting::LeftWall:
    case TMounting::LeftRightWalls:
        return TRoomView::LeftWall;
    case TMounting::RightWall:
        return TRoomView::RightWall;
    case TMounting::FrontWall:
    case TMounting::FrontBackWalls:
        return TRoomView::FrontWall;
    case TMounting::BackWall:
        return TRoomView::BackWall;
    // Ceiling, the duct mountings and any unknown value all map to the ceiling view.
    default:
        return TRoomView::Ceiling;
    }
}

TProjectionData Cls_Room::GetProjectionData(int View) const
{
    const double left = GetComfortDistanceLeft();
    const double front = GetComfortDistanceFront();
    const double right = GetComfortDistanceRight();
    const double back = GetComfortDistanceBack();
    TProjectionData data;
    switch (View) {
    // Ceiling and floor project width by depth, and the comfort zone is inset by all four
    // distances: width 6, depth 4, left and right 0.5, front and back 1 give P1 (0.5, 1), a zone
    // of 5 by 2 and P2 (5.5, 3).
    case TRoomView::Ceiling:
    case TRoomView::Floor:
        data.ProjWidth = GetWidth();
        data.ProjHeight = GetDepth();
        data.Comfort.P1 = {left, front};
        data.ComfortWidth = GetWidth() - left - right;
        data.ComfortHeight = GetDepth() - front - back;
        break;
    case TRoomView::LeftWall:
    case TRoomView::RightWall: {
        // Side walls project depth by height; the left wall measures the zone from the front
        // distance, the right wall from the back, and the zone rises from 0 to the comfort height.
        const bool fromFront = View == TRoomView::LeftWall;
        data.ProjWidth = GetDepth();
        data.ProjHeight = GetHeight();
        data.Comfort.P1 = {fromFront ? front : back, 0};
        data.ComfortWidth = GetDepth() - front - back;
        data.ComfortHeight = GetComfortHeight();
        break;
    }
    // Front, back and any other view project width by height, measured from the left distance for
    // the front wall and from the right otherwise.
    default: {
        const bool fromLeft = View == TRoomView::FrontWall;
        data.ProjWidth = GetWidth();
        data.ProjHeight = GetHeight();
        data.Comfort.P1 = {fromLeft ? left : right, 0};
        data.ComfortWidth = GetWidth() - left - right;
        data.ComfortHeight = GetComfortHeight();
        break;
    }
    }
    data.Comfort.P2 = {data.Comfort.P1.X + data.ComfortWidth,
                       data.Comfort.P1.Y + data.ComfortHeight};
    return data;
}

TProjectionStrings Cls_Room::GetProjectionStrings(int View)
{
    constexpr int LeftWall = 667, RightWall = 668, BackWall = 653, FrontWall = 660;
    constexpr int Ceiling = 654, Floor = 659;
    // The defaults serve the back wall and unknown views: RightWall's text on the left, LeftWall's
    // on the right, Ceiling above and Floor below.
    int left = RightWall, right = LeftWall, top = Ceiling, bottom = Floor;
    switch (View) {
    case TRoomView::Ceiling:
    case TRoomView::Floor:
        // Seen from above or below, the back wall's text goes on top and the front wall's at the
        // bottom.
        left = LeftWall, right = RightWall, top = BackWall, bottom = FrontWall;
        break;
    case TRoomView::LeftWall:
        left = FrontWall, right = BackWall;
        break;
    case TRoomView::RightWall:
        left = BackWall, right = FrontWall;
        break;
    case TRoomView::FrontWall:
        left = LeftWall, right = RightWall;
        break;
    default:
        break;
    }
    return {TBaseMsg::GetUnicodeString(left), TBaseMsg::GetUnicodeString(right),
            TBaseMsg::GetUnicodeString(top), TBaseMsg::GetUnicodeString(bottom)};
}

namespace {

bool TempOutOfRange(double Value, double MinTemp, double MaxTemp, QStringList& Limits)
{
    const TTemperature& unit = TTemperature::Unit();
    // The value is converted between the current unit and unit index 0 before it is compared; both
    // limits are inclusive.
    const double celsius = unit.Convert(unit.GetCurrentIndex(), 0, Value);
    if (celsius >= MinTemp && celsius <= MaxTemp)
        return false;
    // Limits is written only when the value is out of range, holding the minimum and maximum
    // formatted for display.
    Limits = {unit.DimValueAsUnitString(MinTemp), unit.DimValueAsUnitString(MaxTemp)};
    return true;
}

} // namespace

bool Cls_Room::CheckRoomTemp(double Value, QStringList& Limits)
{
    return TempOutOfRange(Value, MinRoomTemp, MaxRoomTemp, Limits);
}

bool Cls_Room::CheckJetTemp(double Value, QStringList& Limits)
{
    return TempOutOfRange(Value, MinJetTemp, MaxJetTemp, Limits);
}

double Cls_Room::GetAirChanges() const
{
    const double volume = GetDepth() * GetWidth() * GetHeight();
    // An empty or negative volume gives 0 instead of being divided by.
    if (volume <= 0)
        return 0;
    // The rate is rounded to two decimals: airflow 100 in a 4 by 5 by 2.7 room gives 360 / 54 =
    // 6.667, times 100 is 666.67, rounded 667, so 6.67.
    return std::nearbyint(GetRoomSupplyAirflow() * 3.6 / volume * 100) / 100;
}
