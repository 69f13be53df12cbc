#include "simulation/AirProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// Reference values and where they come from:
// [A1] ASHRAE Handbook - Fundamentals, Psychrometrics, Table 1 (U.S. Standard Atmosphere):
//      pressure at altitude.
// [A2] ASHRAE Handbook - Fundamentals (2005), Psychrometrics, Table 2 (moist air at 101.325 kPa)
//      and Table 3 (water at saturation): Ws, h of dry and of saturated air, pws.
//      The handbook states that perfect-gas relations, which these formulas are, stay within
//      0.7 % of its real-gas tables for W, h and v of saturated air; that is the tolerance.
// [A3] ASHRAE Handbook - Fundamentals, Psychrometrics, eq. 35: the humidity ratio from dry bulb
//      t and thermodynamic wet bulb t*, W = ((2501 - 2.326 t*) Ws* - 1.006 (t - t*)) /
//      (2501 + 1.86 t - 4.186 t*), with Ws* from [A2].
// [E1] Engineering ToolBox, "Moist Air Properties" (psychrometric table at 1 atm): pws and the
//      specific volumes of dry and saturated air.
// [E2] Engineering ToolBox, "Air Properties" (dry air at 1 atm): conductivity and Prandtl number.
// [C1] Cengel, Heat Transfer, Table A-15 (properties of air at 1 atm): dynamic viscosity.

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Epsilon = 0.6219779385109358; // molar mass of water / dry air

// The humidity ratio of air whose vapour pressure is Pw, at total pressure P (by hand from the
// definition W = eps pw / (p - pw)).
double HumRatioAt(double Pw, double P = 101325)
{
    return Epsilon * Pw / (P - Pw);
}

class AirProperties : public ::testing::Test
{
protected:
    TAirProperties Air{0};
};

TEST_F(AirProperties, TotalPressureFollowsTheStandardAtmosphere)
{
    struct TCase
    {
        double Altitude;
        double KPa;
    };
    const TCase Cases[] = {// [A1]
                           {-500, 107.478}, {0, 101.325},   {500, 95.461},  {1000, 89.875},
                           {1500, 84.556},  {2000, 79.495}, {2500, 74.682}, {3000, 70.108}};
    for (const TCase& Case : Cases)
        EXPECT_NEAR(TAirProperties(Case.Altitude).GetTotalPressure() / 1000, Case.KPa, 0.001)
            << Case.Altitude << " m";

    EXPECT_EQ(Air.GetTotalPressure(), 101325);
    // Altitudes are held to -500..3000 m.
    EXPECT_EQ(TAirProperties(4000).GetTotalPressure(), TAirProperties(3000).GetTotalPressure());
    EXPECT_EQ(TAirProperties(-2000).GetTotalPressure(), TAirProperties(-500).GetTotalPressure());

    TAirProperties Moved(0);
    Moved.SetAltitude(1000);
    EXPECT_NEAR(Moved.GetTotalPressure(), 89875, 1);
}

TEST_F(AirProperties, SaturationPressureMatchesTheTables)
{
    struct TCase
    {
        double Temp;
        double Pa;
        double RelTolerance;
    };
    const TCase Cases[] = {
        {-10, 259.90, 1e-4}, {5, 872.5, 1e-4},   {20, 2338.8, 1e-4}, // [A2], over ice below 0
        {-40, 12.84, 2e-3},  {-20, 103.2, 2e-3}, {0, 610.8, 2e-3},   {30, 4243, 2e-3}, // [E1]
        {40, 7378, 2e-3},    {50, 12339, 2e-3},  {80, 47365, 2e-3}};
    for (const TCase& Case : Cases)
        EXPECT_NEAR(TAirProperties::StaticPressure(Case.Temp), Case.Pa, Case.Pa * Case.RelTolerance)
            << Case.Temp << " °C";
}

TEST_F(AirProperties, SaturatedAirAtStandardPressureMatchesTheTables)
{
    struct TCase
    {
        double Temp;
        double Ws;
        double Hs;
    };
    const TCase Cases[] = {
        {-10, 1.6062e-3, -6.072}, {5, 5.424e-3, 18.639}, {20, 1.4758e-2, 57.555}};
    for (const TCase& Case : Cases) { // [A2], 0.7 %
        const double Ws = Air.HumidityRatio1(Case.Temp, 100);
        EXPECT_NEAR(Ws, Case.Ws, Case.Ws * 0.007) << Case.Temp << " °C";
        EXPECT_NEAR(TAirProperties::Enthalpy1(Case.Temp, Ws), Case.Hs, std::abs(Case.Hs) * 0.007)
            << Case.Temp << " °C";
        EXPECT_NEAR(Air.RelativeHumidity1(Case.Temp, Case.Ws), 100, 0.7) << Case.Temp << " °C";
    }
    // Dry air [A2]: h = 1.006 t; W = 0 at any temperature.
    EXPECT_NEAR(TAirProperties::Enthalpy1(-10, 0), -10.057, 0.01);
    EXPECT_NEAR(TAirProperties::Enthalpy1(20, Air.HumidityRatio1(20, 0)), 20.121, 0.01);
    // W from h [A2]: the saturated enthalpy at 20 °C holds Ws.
    EXPECT_NEAR(TAirProperties::HumidityRatio2(20, 57.555), 1.4758e-2, 1.4758e-2 * 0.007);
}

TEST_F(AirProperties, SpecificVolumesMatchTheTable)
{
    struct TCase
    {
        double Temp;
        double DryAir;
        double Saturated;
    };
    const TCase Cases[] = {// [E1], 0.7 % [A2]
                           {-20, 0.716, 0.717},
                           {0, 0.773, 0.778},
                           {20, 0.830, 0.850},
                           {30, 0.859, 0.896},
                           {40, 0.887, 0.957}};
    for (const TCase& Case : Cases) {
        EXPECT_NEAR(Air.SpecificVolume1(Case.Temp, 0), Case.DryAir, Case.DryAir * 0.007);
        EXPECT_NEAR(Air.SpecificVolume2(Case.Temp, 0), Case.DryAir, Case.DryAir * 0.007);
        EXPECT_NEAR(Air.SpecificVolume2(Case.Temp, 100), Case.Saturated, Case.Saturated * 0.007)
            << Case.Temp << " °C";
    }
    // The volume of dry air at 20 °C, Ra T / p, holds no water.
    const double DryVolume = 287.0551882476825 * 293.15 / 101325;
    EXPECT_NEAR(Air.HumidityRatio3(20, DryVolume), 0, 1e-12);
    EXPECT_NEAR(Air.RelativeHumidity2(20, DryVolume), 0, 1e-9);
    EXPECT_NEAR(Air.DryBulbTemp4(DryVolume, 0), 20, 1e-9);
}

TEST_F(AirProperties, DensitiesAreThoseOfTheGasMixture)
{
    // p / (Ra T) by hand: 101325 / (287.0552 x 293.15).
    EXPECT_NEAR(Air.AirDensity2(20, 0), 1.20410, 1e-5);
    EXPECT_NEAR(Air.DryAirDensity(20), 1.20410, 1e-5);
    EXPECT_NEAR(TAirProperties(1000).DryAirDensity(20), 89874.6 / (287.0552 * 293.15), 1e-5);
    // Saturated air at 20 °C by hand from pws [A2]: (p - pw) / (Ra T) + pw / (Rw T),
    // Rw = 461.52 J/(kg K).
    const double Saturated = (101325 - 2338.8) / (287.0552 * 293.15) + 2338.8 / (461.52 * 293.15);
    EXPECT_NEAR(Air.AirDensity2(20, 100), Saturated, 5e-5);
    EXPECT_NEAR(Air.AirDensity1(20, HumRatioAt(2338.8)), Saturated, 5e-5);
    // Temperatures are held to -40..80 °C.
    EXPECT_EQ(Air.DryAirDensity(120), Air.DryAirDensity(80));
    EXPECT_EQ(Air.HumidityRatio1(95, 50), Air.HumidityRatio1(80, 50));
    EXPECT_EQ(Air.HumidityRatio1(20, 130), Air.HumidityRatio1(20, 100));
}

TEST_F(AirProperties, DewPointIsWhereTheVapourSaturates)
{
    // Air whose vapour pressure is the saturation pressure of t [A2] has its dew point at t.
    struct TCase
    {
        double Temp;
        double Pws;
    };
    const TCase Cases[] = {{-10, 259.90}, {5, 872.5}, {20, 2338.8}};
    for (const TCase& Case : Cases) {
        EXPECT_NEAR(Air.DewPoint(HumRatioAt(Case.Pws)), Case.Temp, 0.05) << Case.Temp << " °C";
        EXPECT_NEAR(TAirProperties(1000).DewPoint(HumRatioAt(Case.Pws, 89874.6)), Case.Temp, 0.05)
            << Case.Temp << " °C at 1000 m";
    }
}

TEST_F(AirProperties, DewPointOfDryAirIsTheLowestTheCorrelationGives)
{
    const double Lowest = Air.DewPoint(0);
    EXPECT_TRUE(std::isfinite(Lowest));
    EXPECT_LT(Lowest, -70);
    EXPECT_EQ(Air.DewPoint(-0.01), Lowest);
    EXPECT_EQ(Air.DewPoint(1e-15), Lowest);
    EXPECT_GT(Air.DewPoint(1e-5), Lowest);
}

TEST_F(AirProperties, WetBulbFollowsThePsychrometricRelation)
{
    // [A3] with Ws*(20 °C) = 0.014758: t = 40 gives W = 0.0064628, t = 30 gives W = 0.0105791.
    // The relation here uses 2.346 and 1.84 for 2.326 and 1.86, and Ws* from the perfect-gas
    // formula: 0.1 K.
    EXPECT_NEAR(Air.WetBulb(40, 0.0064628), 20, 0.1);
    EXPECT_NEAR(Air.WetBulb(30, 0.0105791), 20, 0.1);
    EXPECT_NEAR(Air.ConvertWBRH2DB(20, Air.RelativeHumidity1(40, 0.0064628)), 40, 0.1);
    // Saturated air has its own temperature as wet bulb, and so has supersaturated air.
    for (double Temp : {-30.0, -5.0, 0.5, 20.0, 45.0}) {
        const double Ws = Air.HumidityRatio1(Temp, 100);
        EXPECT_NEAR(Air.WetBulb(Temp, Ws), Temp, 1e-3) << Temp;
        EXPECT_NEAR(Air.WetBulb(Temp, 2 * Ws), Temp, 1e-3) << Temp;
        EXPECT_NEAR(Air.ConvertDBRH2WB(Temp, 100), Temp, 1e-3) << Temp;
    }
    // Drier air cools further.
    EXPECT_LT(Air.WetBulb(20, 0), Air.WetBulb(20, 0.005));
    EXPECT_LT(Air.WetBulb(20, 0.005), Air.WetBulb(20, 0.01));
}

TEST_F(AirProperties, TransportPropertiesMatchTheTables)
{
    struct TCase
    {
        double Temp;
        double Viscosity;    // [C1], 1 %
        double Conductivity; // [E2], 0.5 %
        double Prandtl;      // [E2], 0.5 %
    };
    const TCase Cases[] = {{0, 1.729e-5, 0.0243, 0.715},
                           {20, 1.825e-5, 0.0257, 0.713},
                           {40, 1.918e-5, 0.0271, 0.711},
                           {80, 2.096e-5, 0.0299, 0.708}};
    for (const TCase& Case : Cases) {
        EXPECT_NEAR(TAirProperties::DynamicViscosity(Case.Temp), Case.Viscosity,
                    Case.Viscosity * 0.01)
            << Case.Temp;
        EXPECT_NEAR(TAirProperties::Conductivity(Case.Temp), Case.Conductivity,
                    Case.Conductivity * 0.005)
            << Case.Temp;
        EXPECT_NEAR(TAirProperties::Prandtl(Case.Temp), Case.Prandtl, Case.Prandtl * 0.005)
            << Case.Temp;
    }
    // A perfect gas expands by 1/T.
    EXPECT_NEAR(TAirProperties::ThermalExpansion(20), 1 / 293.15, 1e-12);
    EXPECT_EQ(TAirProperties::ThermalExpansion(150), TAirProperties::ThermalExpansion(80));
    EXPECT_EQ(TAirProperties::Prandtl(-60), TAirProperties::Prandtl(-40));
}

TEST_F(AirProperties, LatentHeatAndCondensation)
{
    // rho(20 °C) x 2500/3600 x volume x dW, by hand.
    EXPECT_NEAR(Air.GetLatentHeat(0.001, 20, 100), 1.20410 * 0.694444 * 100 * 0.001, 1e-6);
    EXPECT_NEAR(Air.GetDiffHumidity(1.20410 * 0.694444 * 100 * 0.001, 20, 100), 0.001, 1e-8);
    EXPECT_EQ(Air.GetDiffHumidity(5, 20, 0), 0);
    EXPECT_DOUBLE_EQ(TAirProperties::GetCondensflow(1), 1.44);
    EXPECT_DOUBLE_EQ(TAirProperties::CondensFlowToLatentHeat(1.44), 1.0);

    const TAirProperties::TCondensation Dry = Air.GetCondensWater(0.008, 20, 2);
    EXPECT_EQ(Dry.HumRatio, 0.008);
    EXPECT_EQ(Dry.Water, 0);
    // 0.01 above the saturated 0.014758 [A2] condenses: rho x 0.01 x 1000 x 2 = 24.08.
    const TAirProperties::TCondensation Wet = Air.GetCondensWater(0.024758, 20, 2);
    EXPECT_NEAR(Wet.HumRatio, 0.014758, 0.014758 * 0.007);
    EXPECT_NEAR(Wet.Water, 24.08, 0.2);
}

TEST_F(AirProperties, AdiabaticMixBalancesMassAndEnergy)
{
    // Equal volumes of dry air at 0 and 40 °C: mass flows go as 1/T, so by hand
    // t = (0/273.15 + 40/313.15) / (1/273.15 + 1/313.15) = 18.635 °C.
    const TAirProperties::TAirStream Mixed = Air.AdiabaticMix({100, 0, 0}, {100, 40, 0});
    EXPECT_EQ(Mixed.Airflow, 200);
    EXPECT_NEAR(Mixed.Temp, 18.635, 0.005);
    EXPECT_NEAR(Mixed.RelHumidity, 0, 1e-9);

    const TAirProperties::TAirStream Same = Air.AdiabaticMix({60, 24, 45}, {40, 24, 45});
    EXPECT_EQ(Same.Airflow, 100);
    EXPECT_NEAR(Same.Temp, 24, 1e-9);
    EXPECT_NEAR(Same.RelHumidity, 45, 1e-9);

    // No air at all: nothing to mix, and no division by zero.
    const TAirProperties::TAirStream Nothing = Air.AdiabaticMix({0, 22, 40}, {0, 30, 60});
    EXPECT_EQ(Nothing.Airflow, 0);
    EXPECT_EQ(Nothing.Temp, 22);
    EXPECT_EQ(Nothing.RelHumidity, 40);
}

// Every inversion brought back to the state it was computed from, over the whole range: near
// its ends (where the formulas are held) and near saturation (where answers lie just behind the
// searches' starts).
TEST_F(AirProperties, InversionsFindTheDryBulbOfEveryState)
{
    for (const double Altitude : {0.0, 2500.0}) {
        const TAirProperties A(Altitude);
        for (const double T :
             {-39.0, -35.0, -12.0, -0.5, 0.5, 8.0, 20.0, 26.5, 37.0, 52.0, 64.0, 72.0, 79.0}) {
            for (const double RH : {1.0, 8.0, 25.0, 50.0, 80.0, 95.0, 99.0}) {
                const double W = A.HumidityRatio1(T, RH);
                const double H = TAirProperties::Enthalpy1(T, W);
                const double V = A.SpecificVolume1(T, W);
                const double Rho = A.AirDensity2(T, RH);
                const double Wb = A.WetBulb(T, W);
                const std::string State = std::to_string(T) + " °C, " + std::to_string(RH) +
                                          " %, " + std::to_string(Altitude) + " m";
                // Within 1e-4 % RH, which is 2 mK in very dry air.
                EXPECT_NEAR(A.DryBulbTemp1(W, RH), T, 5e-3) << State;
                EXPECT_NEAR(TAirProperties::DryBulbTemp2(H, W), T, 1e-9) << State;
                EXPECT_NEAR(A.DryBulbTemp3(H, RH), T, 1e-3) << State;
                EXPECT_NEAR(A.DryBulbTemp4(V, W), T, 1e-9) << State;
                EXPECT_NEAR(A.DryBulbTemp5(V, RH), T, 1e-3) << State;
                EXPECT_NEAR(A.DryBulbTemp6(W, Rho), T, 1e-3) << State;
                EXPECT_NEAR(A.DryBulbTemp7(Rho, RH), T, 1e-3) << State;
                // DryBulbTemp8 answers only for a wet bulb above the dew point of the
                // correlation, which errs by up to 0.6 K near -40 °C and 0.03 K when hot.
                if (Wb > A.DewPoint(W)) {
                    EXPECT_NEAR(A.DryBulbTemp8(W, Wb), T, 1e-2) << State;
                }
                EXPECT_NEAR(A.DryBulbTemp9(H, V), T, 2e-2) << State;
                EXPECT_NEAR(A.DryBulbTemp10(Wb, V), T, 2e-2) << State;
                EXPECT_NEAR(A.DryBulbTemp11(H, Rho), T, 2e-2) << State;
                EXPECT_NEAR(A.DryBulbTemp12(Wb, Rho), T, 2e-2) << State;
                EXPECT_NEAR(A.ConvertWBRH2DB(Wb, RH), T, 1e-2) << State;
                EXPECT_NEAR(A.ConvertDBWB2RH(T, Wb), RH, 0.05) << State;
                EXPECT_NEAR(A.RelativeHumidity1(T, W), RH, 1e-9) << State;
                // The search meets the density within 1e-6 kg/m³; in cold air that is a
                // wide band of RH.
                EXPECT_NEAR(A.AirDensity2(T, A.RelativeHumidity3(T, Rho)), Rho, 1e-6) << State;
                EXPECT_NEAR(A.HumidityRatio3(T, V), W, 1e-12) << State;
            }
        }
    }
}

TEST_F(AirProperties, SpecialResultsOfTheSearches)
{
    const double W = Air.HumidityRatio1(25, 50);
    const double Td = Air.DewPoint(W);
    EXPECT_EQ(Air.DryBulbTemp8(0, 10), -80);
    EXPECT_EQ(Air.DryBulbTemp8(-0.001, 10), -80);
    EXPECT_EQ(Air.DryBulbTemp8(W, Td - 1), -80) << "a wet bulb below the dew point";
    EXPECT_EQ(Air.DryBulbTemp8(W, Td), Td);
    EXPECT_EQ(Air.RelativeHumidity3(20, 1.3), -1) << "denser than dry air";
    EXPECT_EQ(Air.ConvertDBWB2RH(20, -30), 0) << "colder than the wet bulb of dry air";
}

// A target the formulas cannot reach within -40..80 °C and 0..100 % gives the nearest end.
TEST_F(AirProperties, UnreachableTargetsGiveTheNearestEnd)
{
    const double H = 50;   // kJ/kg
    const double V = 0.85; // m³/kg
    const double Rho = 1.2;
    struct TCase
    {
        const char* Name;
        std::function<double()> Call;
        double Expected;
    };
    const std::vector<TCase> Cases = {
        {"DryBulbTemp1, RH never that low", [&] { return Air.DryBulbTemp1(0.01, 0); }, 80},
        {"DryBulbTemp1, RH above saturation", [&] { return Air.DryBulbTemp1(0.01, 1e9); },
         Air.DryBulbTemp1(0.01, 100)},
        {"DryBulbTemp3, h too high", [&] { return Air.DryBulbTemp3(1e6, 50); }, 80},
        {"DryBulbTemp3, h too low", [&] { return Air.DryBulbTemp3(-1e6, 50); }, -40},
        {"DryBulbTemp5, v too large", [&] { return Air.DryBulbTemp5(10, 50); }, 80},
        {"DryBulbTemp5, v too small", [&] { return Air.DryBulbTemp5(0.1, 50); }, -40},
        {"DryBulbTemp6, too dense", [&] { return Air.DryBulbTemp6(0.01, 5); }, -40},
        {"DryBulbTemp6, too light", [&] { return Air.DryBulbTemp6(0.01, 0.1); }, 80},
        {"DryBulbTemp7, too dense", [&] { return Air.DryBulbTemp7(5, 50); }, -40},
        {"DryBulbTemp7, too light", [&] { return Air.DryBulbTemp7(0.1, 50); }, 80},
        {"DryBulbTemp8, wet bulb too high", [&] { return Air.DryBulbTemp8(0.01, 79.9); }, 80},
        {"DryBulbTemp9, v below saturation", [&] { return Air.DryBulbTemp9(H, 0.5); },
         Air.DryBulbTemp3(H, 100)},
        {"DryBulbTemp9, v beyond dry air", [&] { return Air.DryBulbTemp9(H, 5); },
         Air.DryBulbTemp3(H, 0)},
        {"DryBulbTemp10, wet bulb above saturation", [&] { return Air.DryBulbTemp10(40, V); },
         Air.DryBulbTemp5(V, 100)},
        {"DryBulbTemp11, denser than saturation", [&] { return Air.DryBulbTemp11(H, 3); },
         Air.DryBulbTemp3(H, 100)},
        {"DryBulbTemp11, lighter than dry air", [&] { return Air.DryBulbTemp11(H, 0.5); },
         Air.DryBulbTemp3(H, 0)},
        {"DryBulbTemp12, wet bulb above saturation", [&] { return Air.DryBulbTemp12(40, Rho); },
         Air.DryBulbTemp7(Rho, 100)},
        {"RelativeHumidity3, lighter than saturated air",
         [&] { return Air.RelativeHumidity3(20, 0.5); }, 100},
        {"ConvertDBWB2RH, wet bulb above the dry bulb", [&] { return Air.ConvertDBWB2RH(20, 30); },
         100},
        {"ConvertWBRH2DB, dry bulb beyond 80", [&] { return Air.ConvertWBRH2DB(79.9, 5); }, 80},
        {"WetBulb of dry air at -40", [&] { return Air.WetBulb(-40, 0); }, -40},
        {"WetBulb above 80", [&] { return Air.WetBulb(200, 0.01); }, Air.WetBulb(80, 0.01)},
        {"DryBulbTemp3, infinite h", [&] { return Air.DryBulbTemp3(Inf, 50); }, 80},
        {"DryBulbTemp7, infinite density", [&] { return Air.DryBulbTemp7(Inf, 50); }, -40},
    };
    for (const TCase& Case : Cases)
        EXPECT_NEAR(Case.Call(), Case.Expected, 1e-6) << Case.Name;
}

TEST_F(AirProperties, NaNInputsGiveNaN)
{
    const std::vector<std::pair<const char*, std::function<double()>>> Cases = {
        {"HumidityRatio1", [&] { return Air.HumidityRatio1(NaN, 50); }},
        {"HumidityRatio1 RH", [&] { return Air.HumidityRatio1(20, NaN); }},
        {"RelativeHumidity2", [&] { return Air.RelativeHumidity2(20, NaN); }},
        {"RelativeHumidity3", [&] { return Air.RelativeHumidity3(20, NaN); }},
        {"RelativeHumidity3 t", [&] { return Air.RelativeHumidity3(NaN, 1.1); }},
        {"SpecificVolume2", [&] { return Air.SpecificVolume2(NaN, 50); }},
        {"AirDensity2", [&] { return Air.AirDensity2(NaN, 50); }},
        {"DewPoint", [&] { return Air.DewPoint(NaN); }},
        {"WetBulb", [&] { return Air.WetBulb(NaN, 0.01); }},
        {"WetBulb W", [&] { return Air.WetBulb(20, NaN); }},
        {"DryBulbTemp1", [&] { return Air.DryBulbTemp1(NaN, 50); }},
        {"DryBulbTemp1 RH", [&] { return Air.DryBulbTemp1(0.01, NaN); }},
        {"DryBulbTemp3", [&] { return Air.DryBulbTemp3(NaN, 50); }},
        {"DryBulbTemp3 RH", [&] { return Air.DryBulbTemp3(50, NaN); }},
        {"DryBulbTemp5", [&] { return Air.DryBulbTemp5(NaN, 50); }},
        {"DryBulbTemp6", [&] { return Air.DryBulbTemp6(0.01, NaN); }},
        {"DryBulbTemp7", [&] { return Air.DryBulbTemp7(NaN, 50); }},
        {"DryBulbTemp8", [&] { return Air.DryBulbTemp8(NaN, 15); }},
        {"DryBulbTemp8 wet bulb", [&] { return Air.DryBulbTemp8(0.01, NaN); }},
        {"DryBulbTemp9", [&] { return Air.DryBulbTemp9(NaN, 0.85); }},
        {"DryBulbTemp9 v", [&] { return Air.DryBulbTemp9(50, NaN); }},
        {"DryBulbTemp10", [&] { return Air.DryBulbTemp10(NaN, 0.85); }},
        {"DryBulbTemp10 v", [&] { return Air.DryBulbTemp10(15, NaN); }},
        {"DryBulbTemp11", [&] { return Air.DryBulbTemp11(50, NaN); }},
        {"DryBulbTemp12", [&] { return Air.DryBulbTemp12(15, NaN); }},
        {"DryBulbTemp12 wet bulb", [&] { return Air.DryBulbTemp12(NaN, 1.2); }},
        {"ConvertDBWB2RH", [&] { return Air.ConvertDBWB2RH(NaN, 15); }},
        {"ConvertDBWB2RH wet bulb", [&] { return Air.ConvertDBWB2RH(20, NaN); }},
        {"ConvertDBRH2WB", [&] { return Air.ConvertDBRH2WB(20, NaN); }},
        {"ConvertWBRH2DB", [&] { return Air.ConvertWBRH2DB(NaN, 50); }},
        {"ConvertWBRH2DB RH", [&] { return Air.ConvertWBRH2DB(15, NaN); }},
        {"Prandtl", [&] { return TAirProperties::Prandtl(NaN); }},
        {"pressure", [&] { return TAirProperties(NaN).DryBulbTemp3(50, 50); }},
    };
    for (const auto& [Name, Call] : Cases)
        EXPECT_TRUE(std::isnan(Call())) << Name;
}

} // namespace
