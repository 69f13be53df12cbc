#include "simulation/AirProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Epsilon = 0.6219779385109358007; // molar mass of water / dry air
constexpr double InvEpsilon = 1.6077740673472740917;
constexpr double Ra = 287.0551882476825079; // J/(kg K), dry air
constexpr double ZeroCelsius = 273.15;
constexpr double DensityAtNoVolume = 1.2040965530889474;

constexpr double MinTemp = -40;
constexpr double MaxTemp = 80;
constexpr double MinRH = 0;
constexpr double MaxRH = 100;
constexpr double MinAltitude = -500;
constexpr double MaxAltitude = 3000;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double ClampTemp(double Temp)
{
    return std::clamp(Temp, MinTemp, MaxTemp);
}

double ClampRH(double RelHumidity)
{
    return std::clamp(RelHumidity, MinRH, MaxRH);
}

double Kelvin(double Temp)
{
    return Temp + ZeroCelsius;
}

// The quotient, or 0 when the divisor is not positive; NaN stays NaN.
double QuotientOr0(double Dividend, double Divisor)
{
    if (std::isnan(Divisor))
        return NaN;
    return Divisor > 0 ? Dividend / Divisor : 0;
}

// (1 + W) / v, or the density of dry air at 20 °C and sea level when v is not positive.
double MoistAirDensity(double HumRatio, double SpecVolume)
{
    if (std::isnan(SpecVolume))
        return NaN;
    return SpecVolume > 0 ? (1 + HumRatio) / SpecVolume : DensityAtNoVolume;
}

enum class TPassed
{
    WhenTargetAbove, // the property fell below the target
    WhenTargetBelow, // the property rose above the target
};

struct TStepSearch
{
    double Start;
    double Step;
    int Direction; // +1 up, -1 down
    double Lo;
    double Hi;
    double Tolerance;
    TPassed Passed;
};

constexpr int Up = 1;
constexpr int Down = -1;

// The stepping search of the inversions. x starts at Start and moves by the step in Direction;
// Property(x) is compared with Target at the start and after each move. When x has passed the
// target it goes back to where it was before the move (from the start: one step behind it),
// the step is divided by 5 and x moves again, so that it closes in on the target from the near
// side. x is held to Lo..Hi. The search ends when the property is within Tolerance of the
// target, when the step falls below 1e-12, or when x stands at the far end without having
// passed the target (the nearest answer the formulas reach); the step count is capped.
template <typename TProperty> double Search(const TStepSearch& S, double Target, TProperty Property)
{
    constexpr double SmallestStep = 1e-12;
    constexpr int MaxSteps = 1000;
    if (std::isnan(Target) || std::isnan(S.Start))
        return NaN;
    const auto Hold = [&](double X) { return std::clamp(X, S.Lo, S.Hi); };
    const double FarEnd = S.Direction == Up ? S.Hi : S.Lo;
    double Behind = S.Start - S.Direction * S.Step;
    double X = Hold(S.Start);
    double Step = S.Step;
    for (int I = 0; I < MaxSteps; ++I) {
        const double F = Property(X);
        if (std::isnan(F))
            return NaN;
        if (std::abs(Target - F) < S.Tolerance)
            return X;
        const bool Passed = S.Passed == TPassed::WhenTargetAbove ? Target > F : Target < F;
        if (Passed) {
            Step /= 5;
            if (Step < SmallestStep)
                return Hold(Behind);
        } else {
            if (X == FarEnd)
                return X;
            Behind = X;
        }
        X = Hold(Behind + S.Direction * Step);
    }
    return X;
}

// The dry-bulb temperature at which Property reaches Target, searched up from the cold end
// over the whole range; Passed says whether Property rises or falls as the air warms.
template <typename TProperty>
double DryBulbSearch(double Target, double Tolerance, TPassed Passed, TProperty Property)
{
    return Search({MinTemp, 10, Up, MinTemp, MaxTemp, Tolerance, Passed}, Target, Property);
}

// A property that fixes the state of the air together with its enthalpy or its wet bulb: the
// specific volume or the density, each reached through its own members.
struct TVolumeProperty
{
    // The dry bulb of air of the property's Value and a relative humidity.
    double (TAirProperties::*DryBulbAt)(double Value, double RelHumidity) const;
    // The property of air of a temperature and a relative humidity.
    double (TAirProperties::*At)(double Temp, double RelHumidity) const;
    // The relative humidity of air of a temperature and the property's Value; below 0 when
    // even dry air at that temperature cannot have it.
    double (TAirProperties::*RelHumidityAt)(double Temp, double Value) const;
    // How the property passes its target as the air of one enthalpy dries.
    TPassed PassedAsAirDries;
    double Tolerance;
};

constexpr TVolumeProperty SpecificVolumeProperty{
    &TAirProperties::DryBulbTemp5, &TAirProperties::SpecificVolume2,
    &TAirProperties::RelativeHumidity2, TPassed::WhenTargetBelow, 1e-5};
constexpr TVolumeProperty DensityProperty{
    &TAirProperties::DryBulbTemp7, &TAirProperties::AirDensity2, &TAirProperties::RelativeHumidity3,
    TPassed::WhenTargetAbove, 1e-6};

double DryBulbFromEnthalpy(const TAirProperties& Air, double Enthalpy, double Value,
                           const TVolumeProperty& Property)
{
    // A value on the far side of that of saturated air of this enthalpy is out of reach; the
    // saturated air is the nearest state.
    const double SaturatedTemp = Air.DryBulbTemp3(Enthalpy, 100);
    if ((Air.*Property.DryBulbAt)(Value, 100) < SaturatedTemp + 1e-4)
        return SaturatedTemp;
    const TPassed Passed = Property.PassedAsAirDries;
    const double RH =
        Search({90, 10, Down, MinRH, MaxRH, Property.Tolerance, Passed}, Value, [&](double RH) {
            // Drier air of this enthalpy beyond 80 °C counts as passed.
            const double T = Air.DryBulbTemp3(Enthalpy, RH);
            if (T < MaxTemp)
                return (Air.*Property.At)(T, RH);
            return Passed == TPassed::WhenTargetBelow ? Value + 1 : Value - 1;
        });
    return Air.DryBulbTemp3(Enthalpy, RH);
}

double DryBulbFromWetBulb(const TAirProperties& Air, double WetBulbTemp, double Value,
                          const TVolumeProperty& Property)
{
    // No air of this volume or density has a higher wet bulb than the saturated one.
    const double SaturatedTemp = (Air.*Property.DryBulbAt)(Value, 100);
    if (std::abs(WetBulbTemp - SaturatedTemp) < 1e-4)
        return WetBulbTemp;
    if (WetBulbTemp > SaturatedTemp)
        return SaturatedTemp;
    return Search({WetBulbTemp + 5, 5, Up, MinTemp, MaxTemp, 1e-4, TPassed::WhenTargetAbove},
                  WetBulbTemp, [&](double T) {
                      // Too warm for this value even when dry: counts as passed.
                      const double RH = (Air.*Property.RelHumidityAt)(T, Value);
                      return RH < 0 ? WetBulbTemp - 1 : Air.WetBulb(T, Air.HumidityRatio1(T, RH));
                  });
}

} // namespace

TAirProperties::TAirProperties(double Altitude)
{
    SetAltitude(Altitude);
}

void TAirProperties::SetAltitude(double Altitude)
{
    const double Z = std::clamp(Altitude, MinAltitude, MaxAltitude);
    v_TotalPressure = 101325 * std::pow(1 - 2.25577e-5 * Z, 5.2559);
}

double TAirProperties::StaticPressure(double Temp)
{
    const double T = Kelvin(Temp);
    if (Temp >= 0)
        return std::exp(-5800.2206 / T + 1.3914993 - 0.048640239 * T + 4.1764768e-5 * T * T -
                        1.4452093e-8 * T * T * T + 6.5459673 * std::log(T));
    return std::exp(-5674.5359 / T + 6.3925247 - 0.009677843 * T + 6.2215701e-7 * T * T +
                    2.0747825e-9 * T * T * T - 9.484024e-13 * T * T * T * T +
                    4.1635019 * std::log(T));
}

double TAirProperties::HumidityRatio1(double Temp, double RelHumidity) const
{
    const double X = ClampRH(RelHumidity) / 100;
    return QuotientOr0(X * Epsilon, v_TotalPressure / StaticPressure(ClampTemp(Temp)) - X);
}

double TAirProperties::HumidityRatio2(double Temp, double Enthalpy)
{
    return (Enthalpy - 1.006 * Temp) / (2501 + 1.84 * Temp);
}

double TAirProperties::HumidityRatio3(double Temp, double SpecVolume) const
{
    return (SpecVolume * v_TotalPressure / (Kelvin(Temp) * Ra) - 1) * Epsilon;
}

double TAirProperties::RelativeHumidity1(double Temp, double HumRatio) const
{
    const double W = std::max(HumRatio, 0.0);
    return W * (v_TotalPressure / StaticPressure(ClampTemp(Temp))) / (W + Epsilon) * 100;
}

double TAirProperties::RelativeHumidity2(double Temp, double SpecVolume) const
{
    return QuotientOr0(SpecVolume * v_TotalPressure - Kelvin(Temp) * Ra,
                       StaticPressure(Temp) * SpecVolume) *
           100;
}

double TAirProperties::RelativeHumidity3(double Temp, double Density) const
{
    if (Density > AirDensity2(Temp, 0))
        return -1;
    return Search({10, 10, Up, MinRH, MaxRH, 1e-6, TPassed::WhenTargetAbove}, Density,
                  [&](double RH) { return AirDensity2(Temp, RH); });
}

double TAirProperties::Enthalpy1(double Temp, double HumRatio)
{
    return (2501 + 1.84 * Temp) * HumRatio + 1.006 * Temp;
}

double TAirProperties::SpecificVolume1(double Temp, double HumRatio) const
{
    return Kelvin(Temp) * Ra * (1 + HumRatio * InvEpsilon) / v_TotalPressure;
}

double TAirProperties::SpecificVolume2(double Temp, double RelHumidity) const
{
    const double T = ClampTemp(Temp);
    return QuotientOr0(Kelvin(T) * Ra,
                       v_TotalPressure - StaticPressure(T) * ClampRH(RelHumidity) / 100);
}

double TAirProperties::DryAirDensity(double Temp) const
{
    return v_TotalPressure / (Kelvin(ClampTemp(Temp)) * Ra);
}

double TAirProperties::AirDensity1(double Temp, double HumRatio) const
{
    return MoistAirDensity(HumRatio, SpecificVolume1(Temp, HumRatio));
}

double TAirProperties::AirDensity2(double Temp, double RelHumidity) const
{
    return MoistAirDensity(HumidityRatio1(Temp, RelHumidity), SpecificVolume2(Temp, RelHumidity));
}

double TAirProperties::DewPoint(double HumRatio) const
{
    // Below this the low-range correlation turns back up.
    constexpr double LowestAlpha = -12.608 / (2 * 0.4959);
    const double W = std::max(HumRatio, 0.0);
    const double Pw = W * v_TotalPressure / (W + Epsilon) / 1000;
    const double Alpha = std::max(std::log(Pw), LowestAlpha);
    if (W >= HumidityRatio1(0, 100))
        return 6.54 + 14.526 * Alpha + 0.7389 * Alpha * Alpha + 0.09486 * Alpha * Alpha * Alpha +
               0.4569 * std::pow(Pw, 0.1984);
    return 6.09 + 12.608 * Alpha + 0.4959 * Alpha * Alpha;
}

double TAirProperties::WetBulb(double Temp, double HumRatio) const
{
    if (std::isnan(Temp) || std::isnan(HumRatio))
        return NaN;
    const double T = ClampTemp(Temp);
    const double W = std::max(HumRatio, 0.0);
    // The relative humidity at a wet bulb Tw of the saturation humidity ratio that the
    // wet-bulb relation gives; it is 100 at the wet bulb. At Tw = T it is that of the air itself,
    // so saturated or supersaturated air has its own temperature as wet bulb.
    const auto RelationRH = [&](double Tw) {
        const double Ws =
            T > 0 ? (1.006 * (T - Tw) + W * (2501 + 1.84 * T - 4.186 * Tw)) / (2501 - 2.346 * Tw)
                  : (W * (2834.4 + 1.84 * T - 2.1 * Tw) + 1.006 * (T - Tw)) / (2834.4 - 0.26 * Tw);
        return RelativeHumidity1(Tw, Ws);
    };
    return Search({T, 10, Down, MinTemp, T, 1e-4, TPassed::WhenTargetBelow}, 100, RelationRH);
}

double TAirProperties::DryBulbTemp1(double HumRatio, double RelHumidity) const
{
    // RH falls as the air warms, over the whole range, so the search can start at its cold
    // end. (From the dew point it could miss answers within the dew-point correlation's error,
    // 0.6 K near -40 °C.) Above 100 % the nearest state is saturated air.
    return DryBulbSearch(ClampRH(RelHumidity), 1e-4, TPassed::WhenTargetAbove,
                         [&](double T) { return RelativeHumidity1(T, HumRatio); });
}

double TAirProperties::DryBulbTemp2(double Enthalpy, double HumRatio)
{
    return (Enthalpy - 2501 * HumRatio) / (1.006 + 1.84 * HumRatio);
}

double TAirProperties::DryBulbTemp3(double Enthalpy, double RelHumidity) const
{
    return DryBulbSearch(Enthalpy, 1e-4, TPassed::WhenTargetBelow,
                         [&](double T) { return Enthalpy1(T, HumidityRatio1(T, RelHumidity)); });
}

double TAirProperties::DryBulbTemp4(double SpecVolume, double HumRatio) const
{
    return SpecVolume * v_TotalPressure / ((1 + HumRatio * InvEpsilon) * Ra) - ZeroCelsius;
}

double TAirProperties::DryBulbTemp5(double SpecVolume, double RelHumidity) const
{
    return DryBulbSearch(SpecVolume, 1e-6, TPassed::WhenTargetBelow, [&](double T) {
        return SpecificVolume1(T, HumidityRatio1(T, RelHumidity));
    });
}

double TAirProperties::DryBulbTemp6(double HumRatio, double Density) const
{
    return DryBulbSearch(Density, 1e-6, TPassed::WhenTargetAbove,
                         [&](double T) { return AirDensity2(T, RelativeHumidity1(T, HumRatio)); });
}

double TAirProperties::DryBulbTemp7(double Density, double RelHumidity) const
{
    return DryBulbSearch(Density, 1e-6, TPassed::WhenTargetAbove,
                         [&](double T) { return AirDensity2(T, RelHumidity); });
}

double TAirProperties::DryBulbTemp8(double HumRatio, double WetBulbTemp) const
{
    if (HumRatio <= 0)
        return -80;
    const double Td = DewPoint(HumRatio);
    if (std::abs(WetBulbTemp - Td) < 1e-4)
        return Td;
    if (WetBulbTemp < Td)
        return -80;
    return Search({Td + 5, 5, Up, MinTemp, MaxTemp, 1e-4, TPassed::WhenTargetBelow}, WetBulbTemp,
                  [&](double T) { return WetBulb(T, HumRatio); });
}

double TAirProperties::DryBulbTemp9(double Enthalpy, double SpecVolume) const
{
    return DryBulbFromEnthalpy(*this, Enthalpy, SpecVolume, SpecificVolumeProperty);
}

double TAirProperties::DryBulbTemp10(double WetBulbTemp, double SpecVolume) const
{
    return DryBulbFromWetBulb(*this, WetBulbTemp, SpecVolume, SpecificVolumeProperty);
}

double TAirProperties::DryBulbTemp11(double Enthalpy, double Density) const
{
    return DryBulbFromEnthalpy(*this, Enthalpy, Density, DensityProperty);
}

double TAirProperties::DryBulbTemp12(double WetBulbTemp, double Density) const
{
    return DryBulbFromWetBulb(*this, WetBulbTemp, Density, DensityProperty);
}

TAirProperties::TCondensation TAirProperties::GetCondensWater(double TotalHumRatio, double Temp,
                                                              double Volume) const
{
    const double Saturated = HumidityRatio1(Temp, 100);
    if (Saturated >= TotalHumRatio)
        return {TotalHumRatio, 0};
    return {Saturated, DryAirDensity(Temp) * (TotalHumRatio - Saturated) * 1000 * Volume};
}

double TAirProperties::GetLatentHeat(double HumRatioDiff, double Temp, double Volume) const
{
    return DryAirDensity(Temp) * 0.69444444444444444444 * Volume * HumRatioDiff;
}

double TAirProperties::GetDiffHumidity(double LatentHeat, double Temp, double Volume) const
{
    const double Divisor = DryAirDensity(Temp) * 0.69444444444444444444 * Volume;
    return Divisor != 0 ? LatentHeat / Divisor : 0;
}

double TAirProperties::GetCondensflow(double LatentHeat)
{
    return LatentHeat * 1.44;
}

double TAirProperties::CondensFlowToLatentHeat(double Condensflow)
{
    return Condensflow * 0.69444444444444444444;
}

TAirProperties::TAirStream TAirProperties::AdiabaticMix(const TAirStream& Mixture,
                                                        const TAirStream& Added) const
{
    const double Mass1 = Mixture.Airflow / SpecificVolume2(Mixture.Temp, Mixture.RelHumidity);
    const double Mass2 = Added.Airflow / SpecificVolume2(Added.Temp, Added.RelHumidity);
    const double Mass = Mass1 + Mass2;
    const double Airflow = Mixture.Airflow + Added.Airflow;
    if (Mass == 0)
        return {Airflow, Mixture.Temp, Mixture.RelHumidity};
    const double W1 = HumidityRatio1(Mixture.Temp, Mixture.RelHumidity);
    const double W2 = HumidityRatio1(Added.Temp, Added.RelHumidity);
    const double W = (Mass1 * W1 + Mass2 * W2) / Mass;
    const double H =
        (Mass1 * Enthalpy1(Mixture.Temp, W1) + Mass2 * Enthalpy1(Added.Temp, W2)) / Mass;
    const double Temp = DryBulbTemp2(H, W);
    return {Airflow, Temp, RelativeHumidity1(Temp, W)};
}

double TAirProperties::DynamicViscosity(double Temp)
{
    const double T = Kelvin(ClampTemp(Temp));
    return 1.814e-5 * (411.15 / (T + 120)) * std::pow(T / 291.15, 1.5);
}

double TAirProperties::Conductivity(double Temp)
{
    const double T = ClampTemp(Temp);
    constexpr double C[] = {0.0242540718804684,   7.48984177194912e-5,   -5.10667653787511e-8,
                            -1.74538408040708e-9, -1.00535065285328e-11, 7.31087629560373e-13,
                            1.26194642617383e-15, -6.89062810479397e-17};
    double K = 0;
    for (int I = 7; I >= 0; --I)
        K = K * T + C[I];
    return K;
}

double TAirProperties::Prandtl(double Temp)
{
    return DynamicViscosity(Temp) * 1006 / Conductivity(Temp);
}

double TAirProperties::ThermalExpansion(double Temp)
{
    return 1 / Kelvin(ClampTemp(Temp));
}

double TAirProperties::ConvertDBWB2RH(double Temp, double WetBulbTemp) const
{
    return Search({90, 10, Down, MinRH, MaxRH, 1e-4, TPassed::WhenTargetAbove}, WetBulbTemp,
                  [&](double RH) { return WetBulb(Temp, HumidityRatio1(Temp, RH)); });
}

double TAirProperties::ConvertDBRH2WB(double Temp, double RelHumidity) const
{
    return WetBulb(Temp, HumidityRatio1(Temp, RelHumidity));
}

double TAirProperties::ConvertWBRH2DB(double WetBulbTemp, double RelHumidity) const
{
    return Search({WetBulbTemp + 5, 5, Up, MinTemp, MaxTemp, 1e-4, TPassed::WhenTargetBelow},
                  WetBulbTemp,
                  [&](double T) { return WetBulb(T, HumidityRatio1(T, RelHumidity)); });
}
