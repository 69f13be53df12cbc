#pragma once

#include "foundation/ZoneGeometry.h"

#include <QString>

#include <array>

// The defaults of a new room, in internal units.
struct TRoomDefs
{
    double RoomNoiseRate = 40;
    double SupplyAirflow = 500.0 / 3.6;
    double ExhaustAirflow = 500.0 / 3.6;
    double RoomSummerTemp = 20;
    double RoomWinterTemp = 20;
    double JetSummerTemp = 20;
    double JetWinterTemp = 20;
    double Width = 6;
    double Depth = 4;
    double Height = 2.4;
    double DistLeft = 0.5;
    double DistRight = 0.5;
    double DistFront = 0.5;
    double DistBack = 0.5;
    double ZoneHeight = 2;
    // Design limits a room is checked against unless it has its own. A sound pressure
    // below 0 follows the noise rating limit (NR + 5 dB(A)).
    double MaxSoundPressure = -1;      // dB(A) at the occupant
    double MaxSupplyFaceVelocity = 10; // m/s, outlet velocity
    double MaxExhaustFaceVelocity = 4; // m/s
    double MaxPressureDrop = 100;      // Pa per unit
    double MaxDraughtRate = 20;        // %, ISO 7730 category B
    double MinADPI = 80;               // %, for cooling
};

// Name prefixes of new buildings, storeys and rooms. Empty means the message text in the
// current language ("Building", "Storey", "Room").
struct TNameDefs
{
    QString DefBuilding;
    QString DefStorey;
    QString DefRoom;
};

struct TFilterDefs
{
    bool IsSupply = true;
    int Segment = 1;       // 1 tertiary, 2 industry, 3 hospital
    int TertiaryApps = 31; // bits: offices, commercial, large volumes, large delta T, kitchen
    int Mounting = 1;      // 1 ceiling, 2 wall, 3 floor, 4 duct
};

// Four contour levels, descending (m/s or K).
using TSimVals = std::array<double, 4>;
// Reference points on a human figure 1.7 m high, from its lower left corner, m.
using THumanPoints = std::array<TZonePoint, 5>;

// The user's defaults, held for the whole run; the settings load them at start-up and the
// preferences screen edits them.
class TPreferenceStore
{
public:
    static void SetLanguage(const QString& Code);
    static QString GetLanguage();
    static int GetLanguageIndex();

    static TRoomDefs GetRoomDefs();
    static void SetRoomDefs(const TRoomDefs& Defs);
    static TNameDefs GetNameDefs();
    static void SetNameDefs(const TNameDefs& Defs);
    static TFilterDefs GetFilterDefs();
    static void SetFilterDefs(const TFilterDefs& Defs);
    static TSimVals GetSpeedDefs();
    static void SetSpeedsDefs(const TSimVals& Speeds);
    static TSimVals GetDeltaTDefs();
    static void SetDeltaTDefs(const TSimVals& DeltaTs);
    static THumanPoints GetHumanPoints();
    static void SetHumanPoints(const THumanPoints& Points);

    static void SortSpeeds(TSimVals& Speeds);
    static void SortDeltaTs(TSimVals& DeltaTs);

    static constexpr TSimVals DefaultSpeeds{0.5, 0.25, 0.12, 0};
    static constexpr TSimVals DefaultDeltaTs{6, 5, 3, 2};
    static constexpr THumanPoints DefaultHumanPoints{{{0.32692305, 1.55989015},
                                                      {0, 1.04615395},
                                                      {0.6538461, 1.04615395},
                                                      {0.1120879, 0.107417575},
                                                      {0.5417582, 0.107417575}}};
    // The platform's language code when it is one of the five, else "en".
    static QString DefaultLanguage();
    // Back to the values the program starts with.
    static void Reset();
};
