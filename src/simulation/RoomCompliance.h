#pragma once

#include "simulation/OccupiedZone.h"

#include <QString>

#include <optional>
#include <vector>

class Cls_Room;
class TPlaneSimulation;

// One check of a design against a limit: passed when the value lies within the bounds
// given (a value at its limit passes).
struct TComplianceCheck
{
    QString Key; // stable name, e.g. "faceVelocityExhaust"
    double Value = 0;
    std::optional<double> Min;
    std::optional<double> Max;

    bool Passed() const { return (!Min || Value >= *Min) && (!Max || Value <= *Max); }
    static TComplianceCheck AtMost(const QString& Key, double Value, double Limit)
    {
        return {Key, Value, std::nullopt, Limit};
    }
    static TComplianceCheck AtLeast(const QString& Key, double Value, double Limit)
    {
        return {Key, Value, Limit, std::nullopt};
    }
};

// The occupied-zone evaluation of one simulated velocity plane.
struct TPlaneComfort
{
    int View = 3;
    bool ForSummer = true;
    double RoomTemp = 20; // °C, the set temperature
    double JetTemp = 20;  // °C
    double FigureDR = 0;  // mean draught rate at the human figure, %
    TOccupiedZoneResult Zone;
};

// The verdict on one room: each check that applies to it, and the comfort of each plane.
struct TRoomCompliance
{
    QString RoomName;
    std::vector<TComplianceCheck> Checks;
    std::vector<TPlaneComfort> Planes;

    bool Passed() const;
    const TComplianceCheck* Find(const QString& Key) const;
};

namespace RoomCompliance {

// What a check's value measures, for showing it in the user's units.
enum class TCheckQuantity
{
    NoiseRating,
    Velocity,    // m/s
    Pressure,    // Pa
    Temperature, // °C
    Length,      // m
    SoundLevel,  // dB(A)
    Percent
};

struct TCheckMeaning
{
    QString Caption; // English, translated by the dictionary
    TCheckQuantity Quantity = TCheckQuantity::Percent;
};

// The caption and quantity of a check's key; the key itself as caption for an unknown one.
TCheckMeaning Meaning(const QString& Key);
// A check's value and its limit ("≤ 35", "≥ 80", "5.0 … 45.0") in the user's units.
QString ValueText(const TComplianceCheck& Check);
QString LimitText(const TComplianceCheck& Check);

// Velocity at which the throw is taken, m/s.
constexpr double ThrowVelocity = 0.25;

// Checks the room's products, acoustics and simulations against its design limits. Runs
// the room's stored velocity simulations; loads its walls as a simulation does.
TRoomCompliance Check(Cls_Room& Room);
// The same checks as far as one plane already run can tell: the products and temperatures,
// and for a velocity plane its throw, comfort and season's draught; runs nothing.
TRoomCompliance CheckShown(Cls_Room& Room, const TPlaneSimulation& Plane);

} // namespace RoomCompliance
