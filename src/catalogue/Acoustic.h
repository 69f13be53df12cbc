#pragma once

#include <QString>

#include <vector>

class Cls_Product;

// A point of the room, m: X across the width, Y up from the floor, Z along the depth.
struct TRoomPoint
{
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// A device as the sound sum sees it: where it is and its directivity factor Q.
struct TSoundSource
{
    TRoomPoint Position;
    double Directivity = 1;
};

// A room type as the room screens list it.
struct TRoomTypeName
{
    QString Name;
    int Index = 0;
};

// Room acoustics: sound power texts and noise ratings, reverberation time limits, the mean
// absorption factor of a room, and the sound pressure level that devices make at a point.
// Room sizes are m (width, depth, height), times s, sound levels dB(A).
//
// Acoustic kinds of a room: 0 room type (the value is the index of the room-type table),
// 1 reverberation time (s), 2 mean absorption factor.
class TAcoustic
{
public:
    static constexpr int RoomTypeCount = 28;
    // The direct field is taken at this distance at least, m: a listener never stands in a
    // diffuser.
    static constexpr double MinSoundDistance = 0.1;
    // Absorption factors are taken within these limits: a room without absorption would
    // have an endless reverberant field, and one cannot absorb more than it receives.
    static constexpr double MinAbsorption = 0.01;
    static constexpr double MaxAbsorption = 1.0;

    static QString DBAToString(double SoundValue);
    static QString NRToString(double NoiseRate);
    static double DBAToNR(double DBAValue);
    static double NRToDBA(double NoiseRate);
    static double ReduceNR(double NRValue);

    // The room types in the current language, sorted by name.
    static std::vector<TRoomTypeName> GetSortedRoomsTypes();
    static int GetDefaultRoomType(double TheWidth, double TheDepth, double TheHeight);
    // An index outside the table stands for the default room type of the volume.
    static double AbsorptionFromRoomSelect(double TheWidth, double TheDepth, double TheHeight,
                                           int RoomType);
    static double AbsorptionFromReverberation(double TheWidth, double TheDepth, double TheHeight,
                                              double Reverberation);
    static double ReverberationFromAbsorption(double TheWidth, double TheDepth, double TheHeight,
                                              double Absorption);
    // The reverberation time of a room type judged against the limits of the volume.
    static QString CheckRoomType(double TheWidth, double TheDepth, double TheHeight, int RoomType,
                                 bool& RTimeOutOfRange);
    // "0.2s < 0.5s <= 0.8s" in range, "1.0s > 0.8s" above, "0.1s < 0.2s" below.
    static QString CheckReverberationTime(double TheWidth, double TheDepth, double TheHeight,
                                          double Reverberation, bool IsSportHall,
                                          bool& RTimeOutOfRange);

    // The mean absorption factor and the reverberation time of a room of that kind and value.
    static double MeanAbsorption(double TheWidth, double TheDepth, double TheHeight,
                                 int AcousticType, double AcousticData);
    static double RoomReverberation(double TheWidth, double TheDepth, double TheHeight,
                                    int AcousticType, double AcousticData);
    // The reverberant term 4 / R of the level sum, R = S α / (1 − α) the room constant.
    static double ReverberantTerm(double TheWidth, double TheDepth, double TheHeight,
                                  double Absorption);

    // The sound power of one supply unit of that area and airflow.
    static double CalcSupplySoundPower(const Cls_Product& SupplyProduct, double SupplyAk,
                                       double UnitAirflow);
    // Adds the energy that each device of SoundPower makes at HumanPoint to PowerSum.
    static double CalcSoundLevelSum(double PowerSum, double Reverberation,
                                    const std::vector<TSoundSource>& OneDevices, double SoundPower,
                                    const TRoomPoint& HumanPoint);
    // The level of an energy sum; 0 for none.
    static double GetSoundLevel(double PowerSum);
};
