/*
 * Judges one room against its design limits and formats the result. TRoomChecker fills one
 * TRoomCompliance in three stages. First come the product and jet-temperature checks. Then each
 * velocity plane adds the least throw room of its horizontal jets and its occupied-zone comfort.
 * Last come the throw, sound-pressure and draught checks, which read what the planes left. Check
 * runs the room's stored velocity simulations itself, while CheckShown takes one plane already
 * run; Meaning gives ValueText and LimitText the caption and quantity of a key.
 */
#include "simulation/RoomCompliance.h"

#include "catalogue/Product.h"
#include "foundation/Conversions.h"
#include "foundation/Units.h"
#include "room/Room.h"
#include "simulation/OccupiedZoneSound.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/RoomSimulations.h"

#include <algorithm>

bool TRoomCompliance::Passed() const
{
    return std::ranges::all_of(Checks, &TComplianceCheck::Passed);
}

const TComplianceCheck* TRoomCompliance::Find(const QString& Key) const
{
    const auto found = std::ranges::find(Checks, Key, &TComplianceCheck::Key);
    return found == Checks.end() ? nullptr : &*found;
}

namespace RoomCompliance {

namespace {

QString Season(bool ForSummer)
{
    // The suffix of the seasonal keys, matching the table in Meaning.
    return ForSummer ? QStringLiteral("Summer") : QStringLiteral("Winter");
}

// How far a horizontal jet may carry: to the wall in front of it or the zone of the facing
// jet, then down to the top of the occupied zone; none for a jet that is not horizontal.
std::optional<double> ThrowRoom(const TZone& Zone, double ComfortTop)
{
    const TZoneRect& rect = Zone.GetZoneRect();
    // Example: a jet leaving x 1.0 m at height 2.8 m in a zone ending at x 5.0 m, with the comfort
    // zone up to 1.8 m, has 4.0 + 1.0 = 5.0 m of room; an origin at or below the comfort top adds
    // nothing.
    const double drop = std::max(0.0, Zone.GetOrigin().Y - ComfortTop);
    switch (Zone.GetZoneType()) {
    case TMoveDirection::XIncreases:
        return rect.P2.X - Zone.GetOrigin().X + drop;
    case TMoveDirection::XDecreases:
        return Zone.GetOrigin().X - rect.P1.X + drop;
    // Jets in any other direction never bound the throw.
    default:
        return std::nullopt;
    }
}

class TRoomChecker
{
public:
    // The limits are copied once; each checker serves one call, as Run and RunShown move the
    // result out.
    explicit TRoomChecker(Cls_Room& Room) : v_Room(Room), v_Limits(Room.GetDesignLimits()) {}

    TRoomCompliance Run()
    {
        // The room checks come first, so a room without simulations is still judged on its
        // products and temperatures.
        RoomChecks();
        // A room not ready for a simulation has no plane to judge nor figure to hear.
        const std::vector<TStoredSimulation> stored = StoredSimulations(v_Room);
        // With no stored simulation, the throw, sound-pressure and draught checks are left out
        // altogether.
        if (stored.empty())
            return std::move(v_Result);
        for (const TStoredSimulation& simulation : stored) {
            // Temperature pictures are not run.
            if (!simulation.ForSpeed)
                continue;
            // Each plane lives for one pass only; AddPlane copies what it needs from it.
            TPlaneSimulation plane(v_Room, *simulation.Setting);
            plane.Run();
            AddPlane(plane);
        }
        // Both seasons are judged; a season without an evaluated plane adds no draught checks.
        SimulationChecks({true, false});
        return std::move(v_Result);
    }

    TRoomCompliance RunShown(const TPlaneSimulation& Plane)
    {
        RoomChecks();
        const bool summer = Plane.GetSetting().GetForSummer();
        // A temperature plane adds nothing beyond the room checks; a velocity plane is judged for
        // its own season only.
        if (Plane.GetSource().ForSpeed) {
            AddPlane(Plane);
            SimulationChecks({summer});
        }
        return std::move(v_Result);
    }

private:
    void Add(TComplianceCheck Check) { v_Result.Checks.push_back(std::move(Check)); }

    // The checks of the products and the temperatures, which need no simulation.
    void RoomChecks()
    {
        v_Result.RoomName = v_Room.GetName();
        Products(GrillKindSupply, QStringLiteral("Supply"), v_Limits.MaxSupplyFaceVelocity);
        // Exhaust grilles are judged only in a room with both supply and exhaust.
        if (v_Room.GetSupplyAndExhaust())
            Products(GrillKindExhaust, QStringLiteral("Exhaust"), v_Limits.MaxExhaustFaceVelocity);
        JetTemperature(true, v_Room.GetJetSummerTemp());
        JetTemperature(false, v_Room.GetJetWinterTemp());
    }

    void Products(int GrillKind, const QString& Usage, double MaxFaceVelocity)
    {
        // No product, or a quantity of zero or less, leaves out all three checks of that usage.
        if (!v_Room.FindProduct(GrillKind))
            return;
        const Cls_SelSetting& setting = v_Room.FindSelSetting(GrillKind);
        if (setting.GetQuantity() <= 0)
            return;
        // Keys are joined with the usage, e.g. soundPowerSupply, to match the table in Meaning.
        Add(TComplianceCheck::AtMost(QStringLiteral("soundPower") + Usage, setting.GetRoomNR(),
                                     v_Limits.MaxNoiseRate));
        Add(TComplianceCheck::AtMost(QStringLiteral("faceVelocity") + Usage, setting.GetUnitV0(),
                                     MaxFaceVelocity));
        Add(TComplianceCheck::AtMost(QStringLiteral("pressureDrop") + Usage, setting.GetUnitPD(),
                                     v_Limits.MaxPressureDrop));
    }

    // The free throw of a run summer plane and the occupied-zone comfort of a velocity plane.
    void AddPlane(const TPlaneSimulation& Plane)
    {
        const TJetSource& source = Plane.GetSource();
        const bool summer = Plane.GetSetting().GetForSummer();
        // Throw room comes from summer planes only, as the least over all their horizontal zones:
        // zones with 5.0 m and 3.2 m give 3.2 m, and value_or lets the first value seed the
        // minimum.
        if (summer)
            for (const std::unique_ptr<TZone>& zone : Plane.GetZones())
                if (const std::optional<double> free =
                        ThrowRoom(*zone, source.Projection.Comfort.P2.Y))
                    v_ThrowRoom = std::min(v_ThrowRoom.value_or(*free), *free);
        // A plane without a residual grid leaves only its throw room.
        if (!Plane.GetResidual())
            return;
        TPlaneComfort comfort;
        comfort.View = source.SimView;
        comfort.ForSummer = summer;
        comfort.RoomTemp = source.RoomTemp;
        comfort.JetTemp = source.JetTemp;
        comfort.FigureDR = Plane.GetHuman().GetAverageHuman().DraughtRate;
        comfort.Zone =
            OccupiedZone::Evaluate(*Plane.GetResidual(), source.RoomTemp, v_Limits.MaxDraughtRate);
        v_Result.Planes.push_back(comfort);
    }

    void SimulationChecks(std::initializer_list<bool> Seasons)
    {
        Throw(v_ThrowRoom);
        SoundPressure();
        for (bool summer : Seasons)
            Draught(summer);
    }

    // Returns -1 when the room has no simulated plane, since DefaultSimPlane takes the first plane
    // of the list.
    int DefaultPlane() { return SimulatedPlanes(v_Room).empty() ? -1 : DefaultSimPlane(v_Room); }

    void JetTemperature(bool ForSummer, double JetTemp)
    {
        // Both bounds of Cls_Room apply, so this check has a Min and a Max.
        Add({QStringLiteral("jetTemperature") + Season(ForSummer), JetTemp, Cls_Room::MinJetTemp,
             Cls_Room::MaxJetTemp});
    }

    void Throw(std::optional<double> ThrowRoom)
    {
        const Cls_Product* product = v_Room.FindProduct(GrillKindSupply);
        // No supply product, or no horizontal summer jet to give throw room, means no throw check.
        if (!product || !ThrowRoom)
            return;
        const Cls_SelSetting& setting = v_Room.FindSelSetting(GrillKindSupply);
        if (setting.GetQuantity() <= 0)
            return;
        // Airflow per grille: 600 over 4 grilles gives 150 each; the product's throw at
        // ThrowVelocity is then held to the least throw room.
        const double unitAirflow = v_Room.GetRoomSupplyAirflow() / setting.GetQuantity();
        Add(TComplianceCheck::AtMost(QStringLiteral("throw"),
                                     product->GetX(unitAirflow, setting.GetAk(), ThrowVelocity),
                                     *ThrowRoom));
    }

    void SoundPressure()
    {
        const int plane = DefaultPlane();
        // The default plane's summer velocity setting, in the argument order view, summer, speed
        // that StoredSimulations also uses; without one there is no sound check.
        const Cls_SimSetting* setting =
            plane < 0 ? nullptr : v_Room.FindSimSetting(plane, true, true);
        if (!setting)
            return;
        const TSoundData sound = CalcSoundSpectrum(v_Room, *setting);
        // The standing figure's highest level is the one judged.
        Add(TComplianceCheck::AtMost(QStringLiteral("soundPressure"),
                                     sound.Standing.MaxSoundPressure, v_Limits.MaxSoundPressure));
    }

    void Draught(bool ForSummer)
    {
        const TPlaneComfort* worst = nullptr;
        const TPlaneComfort* worstFigure = nullptr;
        const TPlaneComfort* leastAdpi = nullptr;
        // The three picks may be different planes; on a tie, the first plane in the list stays.
        for (const TPlaneComfort& plane : v_Result.Planes) {
            // Planes of the other season, or whose occupied zone gave no sample, are skipped.
            if (plane.ForSummer != ForSummer || plane.Zone.SampleCount == 0)
                continue;
            if (!worst || plane.Zone.MaxDraughtRate > worst->Zone.MaxDraughtRate)
                worst = &plane;
            if (!worstFigure || plane.FigureDR > worstFigure->FigureDR)
                worstFigure = &plane;
            if (!leastAdpi || plane.Zone.ADPI < leastAdpi->Zone.ADPI)
                leastAdpi = &plane;
        }
        // The three pointers are set together, so once worst is set the other two are as well.
        if (!worst)
            return;
        const QString season = Season(ForSummer);
        Add(TComplianceCheck::AtMost(QStringLiteral("maxDraughtRate") + season,
                                     worst->Zone.MaxDraughtRate, v_Limits.MaxDraughtRate));
        Add(TComplianceCheck::AtMost(QStringLiteral("draughtRateAtFigure") + season,
                                     worstFigure->FigureDR, v_Limits.MaxDraughtRate));
        // ADPI judges cooling only.
        if (ForSummer && leastAdpi->JetTemp < leastAdpi->RoomTemp)
            Add(TComplianceCheck::AtLeast(QStringLiteral("adpiSummer"), leastAdpi->Zone.ADPI,
                                          v_Limits.MinADPI));
    }

    Cls_Room& v_Room;
    const TDesignLimits v_Limits;
    TRoomCompliance v_Result;
    // Empty until a summer horizontal zone is seen; Throw then has nothing to compare.
    std::optional<double> v_ThrowRoom;
};

} // namespace

TCheckMeaning Meaning(const QString& Key)
{
    using enum TCheckQuantity;
    // Built once, on the first call; the lookup is a linear scan for an exact key.
    static const std::pair<const char*, TCheckMeaning> meanings[] = {
        {"soundPowerSupply", {QStringLiteral("Supply noise rating"), NoiseRating}},
        {"soundPowerExhaust", {QStringLiteral("Exhaust noise rating"), NoiseRating}},
        {"faceVelocitySupply", {QStringLiteral("Supply face velocity"), Velocity}},
        {"faceVelocityExhaust", {QStringLiteral("Exhaust face velocity"), Velocity}},
        {"pressureDropSupply", {QStringLiteral("Supply pressure drop"), Pressure}},
        {"pressureDropExhaust", {QStringLiteral("Exhaust pressure drop"), Pressure}},
        {"jetTemperatureSummer", {QStringLiteral("Jet temperature in summer"), Temperature}},
        {"jetTemperatureWinter", {QStringLiteral("Jet temperature in winter"), Temperature}},
        {"throw", {QStringLiteral("Throw"), Length}},
        {"soundPressure", {QStringLiteral("Sound pressure at the occupant"), SoundLevel}},
        {"maxDraughtRateSummer", {QStringLiteral("Highest draught rate in summer"), Percent}},
        {"maxDraughtRateWinter", {QStringLiteral("Highest draught rate in winter"), Percent}},
        {"draughtRateAtFigureSummer",
         {QStringLiteral("Draught rate at the figure in summer"), Percent}},
        {"draughtRateAtFigureWinter",
         {QStringLiteral("Draught rate at the figure in winter"), Percent}},
        {"adpiSummer", {QStringLiteral("ADPI in summer"), Percent}},
    };
    for (const auto& [key, meaning] : meanings)
        if (Key == QLatin1String(key))
            return meaning;
    // An unknown key is its own caption and shows as a percentage.
    return {Key, Percent};
}

namespace {

QString Amount(TCheckQuantity Quantity, double Value)
{
    switch (Quantity) {
    case TCheckQuantity::NoiseRating:
        // Noise ratings are shown without decimals, sound levels with one.
        return QStringLiteral("NR ") + TConversions::Number2String(0, Value);
    case TCheckQuantity::Velocity:
        return TVelocity::Unit().DimValueAsUnitString(Value);
    case TCheckQuantity::Pressure:
        return TPressure::Unit().DimValueAsUnitString(Value);
    case TCheckQuantity::Temperature:
        return TTemperature::Unit().DimValueAsUnitString(Value);
    case TCheckQuantity::Length:
        return TLength::Unit().DimValueAsUnitString(Value);
    case TCheckQuantity::SoundLevel:
        return TConversions::Number2String(1, Value) + QStringLiteral(" dBA");
    case TCheckQuantity::Percent:
        // Percent falls through to the shared return, which also catches a value outside the enum.
        break;
    }
    return TConversions::Percent2String(1, Value);
}

} // namespace

QString ValueText(const TComplianceCheck& Check)
{
    return Amount(Meaning(Check.Key).Quantity, Check.Value);
}

QString LimitText(const TComplianceCheck& Check)
{
    const TCheckQuantity quantity = Meaning(Check.Key).Quantity;
    if (Check.Min && Check.Max)
        return Amount(quantity, *Check.Min) + QStringLiteral(" … ") + Amount(quantity, *Check.Max);
    if (Check.Max)
        return QStringLiteral("≤ ") + Amount(quantity, *Check.Max);
    if (Check.Min)
        return QStringLiteral("≥ ") + Amount(quantity, *Check.Min);
    // A check with neither bound gives an empty text.
    return {};
}

TRoomCompliance Check(Cls_Room& Room)
{
    // A fresh checker per call, since Run moves its result out.
    return TRoomChecker(Room).Run();
}

TRoomCompliance CheckShown(Cls_Room& Room, const TPlaneSimulation& Plane)
{
    return TRoomChecker(Room).RunShown(Plane);
}

} // namespace RoomCompliance
