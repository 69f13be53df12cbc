#include "catalogue/Acoustic.h"

#include "catalogue/Product.h"
#include "foundation/BaseMsg.h"
#include "foundation/Conversions.h"
#include "foundation/StringMatching.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Sabine's constant, s/m.
constexpr double Sabine = 0.161;
constexpr double FourPi = 12.566370614359172953;

// The absorption factors of a room type: floor and ceiling weighted by width x depth, the
// walls by their areas.
struct TRoomType
{
    int MsgNr;
    double Alpha1;
    double Alpha2;
    double AlphaWalls;
};

constexpr std::array<TRoomType, TAcoustic::RoomTypeCount> RoomTypes{{
    {17, 0.3, 0.3, 0.2},   {1, 0.3, 0.3, 0.2},  {15, 0.3, 0.3, 0.2},  {13, 0.3, 0.3, 0.2},
    {4, 0.3, 0.3, 0.2},    {10, 0.3, 0.3, 0.2}, {25, 0.3, 0.3, 0.2},  {19, 0.3, 0.3, 0.2},
    {14, 0.3, 0.3, 0.2},   {22, 0.3, 0.3, 0.2}, {9, 0.3, 0.3, 0.2},   {21, 0.3, 0.3, 0.2},
    {11, 0.3, 0.3, 0.2},   {27, 0.3, 0.3, 0.2}, {20, 0.3, 0.3, 0.2},  {8, 0.3, 0.3, 0.2},
    {7, 0.3, 0.3, 0.2},    {16, 0.3, 0.3, 0.2}, {18, 0.3, 0.3, 0.15}, {12, 0.3, 0.3, 0.15},
    {23, 0.1, 0.15, 0.15}, {26, 0.4, 0.4, 0.4}, {28, 0.4, 0.4, 0.4},  {6, 0.1, 0.1, 0.1},
    {2, 0.1, 0.1, 0.1},    {3, 0.2, 0.3, 0.2},  {24, 0.1, 0.1, 0.1},  {5, 0.1, 0.1, 0.1},
}};

constexpr int SportHall = 20;

double Volume(double W, double D, double H)
{
    return W * D * H;
}

double Surface(double W, double D, double H)
{
    return 2 * (W * D + W * H + D * H);
}

// The equivalent absorption area of a room type, m².
double AbsorbingArea(double W, double D, double H, const TRoomType& Type)
{
    return W * D * Type.Alpha1 + W * D * Type.Alpha2 + 2 * W * H * Type.AlphaWalls +
           2 * D * H * Type.AlphaWalls;
}

const TRoomType& RoomTypeOf(double W, double D, double H, int RoomType)
{
    if (RoomType < 0 || RoomType >= TAcoustic::RoomTypeCount)
        RoomType = TAcoustic::GetDefaultRoomType(W, D, H);
    return RoomTypes[static_cast<std::size_t>(RoomType)];
}

double LimitAbsorption(double Absorption)
{
    return std::clamp(Absorption, TAcoustic::MinAbsorption, TAcoustic::MaxAbsorption);
}

QString Seconds(double Value)
{
    return TConversions::Number2String(1, Value) + QStringLiteral(" s");
}

} // namespace

QString TAcoustic::DBAToString(double SoundValue)
{
    if (SoundValue < 20)
        return QStringLiteral("< 20 dBA");
    if (SoundValue <= 65)
        return TConversions::Number2String(1, SoundValue) + QStringLiteral(" dBA");
    return QStringLiteral("> 65 dBA");
}

QString TAcoustic::NRToString(double NoiseRate)
{
    if (NoiseRate < 15)
        return QStringLiteral("< NR 15");
    if (NoiseRate <= 60)
        return QStringLiteral("NR ") + QString::number(std::nearbyint(NoiseRate));
    return QStringLiteral("> NR 60");
}

double TAcoustic::DBAToNR(double DBAValue)
{
    return DBAValue - 5;
}

double TAcoustic::NRToDBA(double NoiseRate)
{
    return NoiseRate + 5;
}

double TAcoustic::ReduceNR(double NRValue)
{
    return std::clamp(NRValue, 15.0, 60.0);
}

std::vector<TRoomTypeName> TAcoustic::GetSortedRoomsTypes()
{
    std::vector<TRoomTypeName> names;
    for (int index = 0; index < RoomTypeCount; ++index)
        names.push_back(
            {TBaseMsg::GetUnicodeString(RoomTypes[static_cast<std::size_t>(index)].MsgNr), index});
    std::stable_sort(names.begin(), names.end(),
                     [](const TRoomTypeName& A, const TRoomTypeName& B) {
                         return TStringMatching::CompareText(A.Name, B.Name) < 0;
                     });
    return names;
}

int TAcoustic::GetDefaultRoomType(double TheWidth, double TheDepth, double TheHeight)
{
    const double volume = Volume(TheWidth, TheDepth, TheHeight);
    if (volume <= 250)
        return 0;
    if (volume <= 512)
        return 18;
    return 27;
}

double TAcoustic::AbsorptionFromRoomSelect(double TheWidth, double TheDepth, double TheHeight,
                                           int RoomType)
{
    const TRoomType& type = RoomTypeOf(TheWidth, TheDepth, TheHeight, RoomType);
    return AbsorbingArea(TheWidth, TheDepth, TheHeight, type) /
           Surface(TheWidth, TheDepth, TheHeight);
}

double TAcoustic::AbsorptionFromReverberation(double TheWidth, double TheDepth, double TheHeight,
                                              double Reverberation)
{
    // A time too short for the room's size means that it absorbs everything.
    if (!(Reverberation > 0))
        return MaxAbsorption;
    return std::min(Sabine * Volume(TheWidth, TheDepth, TheHeight) /
                        (Surface(TheWidth, TheDepth, TheHeight) * Reverberation),
                    MaxAbsorption);
}

double TAcoustic::ReverberationFromAbsorption(double TheWidth, double TheDepth, double TheHeight,
                                              double Absorption)
{
    return Sabine * Volume(TheWidth, TheDepth, TheHeight) /
           (Surface(TheWidth, TheDepth, TheHeight) * std::max(Absorption, MinAbsorption));
}

QString TAcoustic::CheckRoomType(double TheWidth, double TheDepth, double TheHeight, int RoomType,
                                 bool& RTimeOutOfRange)
{
    const TRoomType& type = RoomTypeOf(TheWidth, TheDepth, TheHeight, RoomType);
    const double reverberation = Sabine * Volume(TheWidth, TheDepth, TheHeight) /
                                 AbsorbingArea(TheWidth, TheDepth, TheHeight, type);
    return CheckReverberationTime(TheWidth, TheDepth, TheHeight, reverberation,
                                  RoomType == SportHall, RTimeOutOfRange);
}

QString TAcoustic::CheckReverberationTime(double TheWidth, double TheDepth, double TheHeight,
                                          double Reverberation, bool IsSportHall,
                                          bool& RTimeOutOfRange)
{
    const double volume = Volume(TheWidth, TheDepth, TheHeight);
    double minimum = 0.6;
    double maximum = (IsSportHall ? 0.14 : 0.15) * std::cbrt(volume);
    if (volume <= 250) {
        minimum = 0.2;
        maximum = 0.8;
    } else if (volume <= 512) {
        minimum = 0.4;
        maximum = 1.2;
    }
    RTimeOutOfRange = Reverberation < minimum || Reverberation > maximum;
    if (Reverberation > maximum)
        return Seconds(Reverberation) + QStringLiteral(" > ") + Seconds(maximum);
    if (Reverberation < minimum)
        return Seconds(Reverberation) + QStringLiteral(" < ") + Seconds(minimum);
    return Seconds(minimum) + QStringLiteral(" < ") + Seconds(Reverberation) +
           QStringLiteral(" <= ") + Seconds(maximum);
}

double TAcoustic::MeanAbsorption(double TheWidth, double TheDepth, double TheHeight,
                                 int AcousticType, double AcousticData)
{
    switch (AcousticType) {
    case 0: {
        // A value outside the table (a damaged project) stands for the default type.
        const double index = std::nearbyint(AcousticData);
        return AbsorptionFromRoomSelect(
            TheWidth, TheDepth, TheHeight,
            index >= 0 && index < RoomTypeCount ? static_cast<int>(index) : -1);
    }
    case 1:
        return AbsorptionFromReverberation(TheWidth, TheDepth, TheHeight, AcousticData);
    default:
        return AcousticData;
    }
}

double TAcoustic::RoomReverberation(double TheWidth, double TheDepth, double TheHeight,
                                    int AcousticType, double AcousticData)
{
    if (AcousticType == 1)
        return AcousticData;
    return ReverberationFromAbsorption(
        TheWidth, TheDepth, TheHeight,
        MeanAbsorption(TheWidth, TheDepth, TheHeight, AcousticType, AcousticData));
}

double TAcoustic::ReverberantTerm(double TheWidth, double TheDepth, double TheHeight,
                                  double Absorption)
{
    // 4 / R written so that a fully absorbing room has no reverberant field instead of a
    // division by zero.
    const double alpha = LimitAbsorption(Absorption);
    return 4 * (1 - alpha) / (Surface(TheWidth, TheDepth, TheHeight) * alpha);
}

double TAcoustic::CalcSupplySoundPower(const Cls_Product& SupplyProduct, double SupplyAk,
                                       double UnitAirflow)
{
    return SupplyProduct.GetLwA(UnitAirflow, SupplyProduct.GetArea(SupplyAk));
}

double TAcoustic::CalcSoundLevelSum(double PowerSum, double Reverberation,
                                    const std::vector<TSoundSource>& OneDevices, double SoundPower,
                                    const TRoomPoint& HumanPoint)
{
    for (const TSoundSource& device : OneDevices) {
        const double dx = device.Position.X - HumanPoint.X;
        const double dy = device.Position.Y - HumanPoint.Y;
        const double dz = device.Position.Z - HumanPoint.Z;
        const double distance = std::max(std::sqrt(dx * dx + dy * dy + dz * dz), MinSoundDistance);
        const double field = device.Directivity / (FourPi * distance * distance) + Reverberation;
        PowerSum += std::pow(10.0, (SoundPower + 10 * std::log10(field)) / 10);
    }
    return PowerSum;
}

double TAcoustic::GetSoundLevel(double PowerSum)
{
    return PowerSum > 0 ? 10 * std::log10(PowerSum) : 0;
}
