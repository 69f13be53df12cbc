#include "foundation/AppSettings.h"

#include "foundation/ColorStore.h"
#include "foundation/PreferenceStore.h"
#include "foundation/SettingsManager.h"
#include "foundation/Units.h"

#include <functional>
#include <vector>

namespace {

const QString Units = QStringLiteral("Units");
const QString RoomDefsSection = QStringLiteral("RoomDefs");
const QString NameDefsSection = QStringLiteral("NameDefs");
const QString FilterDefsSection = QStringLiteral("FilterDefs");
const QString Simulate = QStringLiteral("Simulate");
const QString HumanFigure = QStringLiteral("HumanFigure");
const QString Colors = QStringLiteral("Colors");

// The stored unit choices; delta T and volume start at their base unit in every run.
struct TStoredUnit
{
    const char* Name;
    TBaseUnit& Unit;
};

std::vector<TStoredUnit> StoredUnits()
{
    return {{"Temperature", TTemperature::Unit()},
            {"Velocity", TVelocity::Unit()},
            {"Length", TLength::Unit()},
            {"DimLength", TDimLength::Unit()},
            {"Surface", TEffectiveSurface::Unit()},
            {"Airflow", TAirflow::Unit()},
            {"Pressure", TPressure::Unit()}};
}

struct TRoomField
{
    const char* Name;
    double TRoomDefs::*Field;
};

constexpr TRoomField RoomFields[] = {
    {"Width", &TRoomDefs::Width},
    {"Depth", &TRoomDefs::Depth},
    {"Height", &TRoomDefs::Height},
    {"DistLeft", &TRoomDefs::DistLeft},
    {"DistRight", &TRoomDefs::DistRight},
    {"DistFront", &TRoomDefs::DistFront},
    {"DistBack", &TRoomDefs::DistBack},
    {"ZoneHeight", &TRoomDefs::ZoneHeight},
    {"RoomSummerTemp", &TRoomDefs::RoomSummerTemp},
    {"RoomWinterTemp", &TRoomDefs::RoomWinterTemp},
    {"JetSummerTemp", &TRoomDefs::JetSummerTemp},
    {"JetWinterTemp", &TRoomDefs::JetWinterTemp},
    {"SupplyAirflow", &TRoomDefs::SupplyAirflow},
    {"ExhaustAirflow", &TRoomDefs::ExhaustAirflow},
    {"RoomNoiseRate", &TRoomDefs::RoomNoiseRate},
    {"MaxSoundPressure", &TRoomDefs::MaxSoundPressure},
    {"MaxSupplyFaceVelocity", &TRoomDefs::MaxSupplyFaceVelocity},
    {"MaxExhaustFaceVelocity", &TRoomDefs::MaxExhaustFaceVelocity},
    {"MaxPressureDrop", &TRoomDefs::MaxPressureDrop},
    {"MaxDraughtRate", &TRoomDefs::MaxDraughtRate},
    {"MinADPI", &TRoomDefs::MinADPI},
};

QString Numbered(const char* name, int number)
{
    return QLatin1String(name) + QString::number(number);
}

} // namespace

void TAppSettings::Load()
{
    for (const TStoredUnit& stored : StoredUnits())
        stored.Unit.SetCurrentIndex(TSettingsManager::GetIntKey(Units, QLatin1String(stored.Name),
                                                                stored.Unit.DefaultIndex()));

    TPreferenceStore::SetLanguage(TSettingsManager::GetKey(QStringLiteral("Language"),
                                                           QStringLiteral("CurrentLanguage"),
                                                           TPreferenceStore::DefaultLanguage()));

    TRoomDefs room;
    for (const TRoomField& field : RoomFields)
        room.*field.Field = TSettingsManager::GetDoubleKey(
            RoomDefsSection, QLatin1String(field.Name), room.*field.Field);
    TPreferenceStore::SetRoomDefs(room);

    // Empty prefixes follow the language; see TNameDefs.
    TPreferenceStore::SetNameDefs(
        {TSettingsManager::GetKey(NameDefsSection, QStringLiteral("BuildingPrefix"), QString()),
         TSettingsManager::GetKey(NameDefsSection, QStringLiteral("StoreyPrefix"), QString()),
         TSettingsManager::GetKey(NameDefsSection, QStringLiteral("RoomPrefix"), QString())});

    TFilterDefs filter;
    filter.IsSupply = TSettingsManager::GetBoolKey(FilterDefsSection, QStringLiteral("IsSupply"),
                                                   filter.IsSupply);
    filter.Segment =
        TSettingsManager::GetIntKey(FilterDefsSection, QStringLiteral("Segment"), filter.Segment);
    filter.TertiaryApps = TSettingsManager::GetIntKey(FilterDefsSection, QStringLiteral("Tertiary"),
                                                      filter.TertiaryApps);
    filter.Mounting =
        TSettingsManager::GetIntKey(FilterDefsSection, QStringLiteral("Mounting"), filter.Mounting);
    TPreferenceStore::SetFilterDefs(filter);

    TSimVals speeds = TPreferenceStore::DefaultSpeeds;
    TSimVals deltaTs = TPreferenceStore::DefaultDeltaTs;
    for (int i = 0; i < 4; ++i) {
        speeds[i] =
            TSettingsManager::GetDoubleKey(Simulate, Numbered("Velocity", i + 1), speeds[i]);
        deltaTs[i] =
            TSettingsManager::GetDoubleKey(Simulate, Numbered("DeltaTemp", i + 1), deltaTs[i]);
    }
    TPreferenceStore::SetSpeedsDefs(speeds);
    TPreferenceStore::SetDeltaTDefs(deltaTs);

    THumanPoints points = TPreferenceStore::DefaultHumanPoints;
    for (int i = 0; i < 5; ++i) {
        points[i].X =
            TSettingsManager::GetDoubleKey(HumanFigure, Numbered("XP", i + 1), points[i].X);
        points[i].Y =
            TSettingsManager::GetDoubleKey(HumanFigure, Numbered("YP", i + 1), points[i].Y);
    }
    TPreferenceStore::SetHumanPoints(points);

    for (int i = 0; i < TColorStore::ColorCount; ++i)
        TColorStore::SetColor(i, TSettingsManager::GetCardKey(Colors, Numbered("Color", i),
                                                              TColorStore::DefaultColors()[i]));
}

void TAppSettings::Save()
{
    for (const TStoredUnit& stored : StoredUnits())
        TSettingsManager::SetIntKey(Units, QLatin1String(stored.Name),
                                    stored.Unit.GetCurrentIndex());

    TSettingsManager::SetKey(QStringLiteral("Language"), QStringLiteral("CurrentLanguage"),
                             TPreferenceStore::GetLanguage());

    const TRoomDefs room = TPreferenceStore::GetRoomDefs();
    for (const TRoomField& field : RoomFields)
        TSettingsManager::SetDoubleKey(RoomDefsSection, QLatin1String(field.Name),
                                       room.*field.Field);

    const TNameDefs names = TPreferenceStore::GetNameDefs();
    TSettingsManager::SetKey(NameDefsSection, QStringLiteral("BuildingPrefix"), names.DefBuilding);
    TSettingsManager::SetKey(NameDefsSection, QStringLiteral("StoreyPrefix"), names.DefStorey);
    TSettingsManager::SetKey(NameDefsSection, QStringLiteral("RoomPrefix"), names.DefRoom);

    const TFilterDefs filter = TPreferenceStore::GetFilterDefs();
    TSettingsManager::SetBoolKey(FilterDefsSection, QStringLiteral("IsSupply"), filter.IsSupply);
    TSettingsManager::SetIntKey(FilterDefsSection, QStringLiteral("Segment"), filter.Segment);
    TSettingsManager::SetIntKey(FilterDefsSection, QStringLiteral("Tertiary"), filter.TertiaryApps);
    TSettingsManager::SetIntKey(FilterDefsSection, QStringLiteral("Mounting"), filter.Mounting);

    const TSimVals speeds = TPreferenceStore::GetSpeedDefs();
    const TSimVals deltaTs = TPreferenceStore::GetDeltaTDefs();
    for (int i = 0; i < 4; ++i) {
        TSettingsManager::SetDoubleKey(Simulate, Numbered("Velocity", i + 1), speeds[i]);
        TSettingsManager::SetDoubleKey(Simulate, Numbered("DeltaTemp", i + 1), deltaTs[i]);
    }

    const THumanPoints points = TPreferenceStore::GetHumanPoints();
    for (int i = 0; i < 5; ++i) {
        TSettingsManager::SetDoubleKey(HumanFigure, Numbered("XP", i + 1), points[i].X);
        TSettingsManager::SetDoubleKey(HumanFigure, Numbered("YP", i + 1), points[i].Y);
    }

    for (int i = 0; i < TColorStore::ColorCount; ++i)
        TSettingsManager::SetCardKey(Colors, Numbered("Color", i), TColorStore::GetColor(i));
}
