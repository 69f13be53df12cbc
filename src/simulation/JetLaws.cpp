/*
 * Evaluates the jet laws declared in the header as free functions of plain numbers, with no shared
 * state. Each function guards its own divisions, logarithms and roots. A non-positive velocity,
 * path length or factor returns a neutral value (0, the room temperature or 1) instead of being
 * divided by. Temperatures become kelvin only in the Archimedes number and the buoyancy term,
 * through the one offset below.
 */
#include "simulation/JetLaws.h"

#include "simulation/AirProperties.h"
#include "simulation/JetKinds.h"

#include <algorithm>
#include <cmath>

namespace JetLaws {

namespace {

constexpr double Gravity = 9.80665;
constexpr double KelvinOffset = 273.15;

} // namespace

double Archimedes(double h0, double u0, double JetTemp, double RoomTemp)
{
    // !(u0 > 0) is also true for NaN, so a missing outlet velocity gives Ar0 = 0 instead of a
    // division by zero.
    if (!(u0 > 0))
        return 0;
    // Example: h0 = 0.1, u0 = 2, Tj = 16, Tr = 20 gives 0.1·9.80665·(−4)/(4·293.15) ≈ −0.00335, so
    // a cold jet has a negative number.
    return h0 * Gravity * (JetTemp - RoomTemp) / (u0 * u0 * (RoomTemp + KelvinOffset));
}

double TempCoefficient(double K, double Prandtl)
{
    return std::sqrt((Prandtl + 1) / 2) * K;
}

double BuoyancyTerm(double Ar0, double RoomTemp, double Prandtl)
{
    // The expansion coefficient is always taken at 20 °C; RoomTemp enters only through the kelvin
    // factor.
    return Ar0 * (RoomTemp + KelvinOffset) * TAirProperties::ThermalExpansion(20) *
           std::sqrt(1 / Prandtl + 1);
}

double CenterVelocity(double u0, double K1, double e, double h0, double S)
{
    if (!(S > 0))
        return 0;
    return u0 * K1 * e * h0 / S;
}

double CenterTemperature(double RoomTemp, double JetTemp, double Kt, double e, double h0, double S)
{
    if (!(e > 0) || !(S > 0))
        return RoomTemp;
    const double temp = RoomTemp + (JetTemp - RoomTemp) * (Kt / e) * (h0 / S);
    // The clamp keeps Tc between room and jet temperature in either order, so near the outlet it
    // stops at JetTemp; e.g. Tr = 20, Tj = 16, Kt/e = 1, h0/S = 2 gives 12, held at 16.
    return std::clamp(temp, std::min(RoomTemp, JetTemp), std::max(RoomTemp, JetTemp));
}

double TempAtSpeed(double RoomTemp, double CenterTemp, double Speed, double um)
{
    if (!(um > 0))
        return RoomTemp;
    // Example: at v = um/4 the factor is √0.25 = 0.5, so the temperature lies halfway between room
    // and centre.
    return RoomTemp + std::sqrt(std::max(0.0, Speed / um)) * (CenterTemp - RoomTemp);
}

double ContourHalfWidth(double CC, double SpreadLength, double v, double um)
{
    // Outside 0 < v < um there is no contour and the width is 0. For v/um = 0.5, √(0.693/0.7) ≈
    // 0.995, so the half-width is about CC·SpreadLength.
    if (!(v > 0) || !(um > v))
        return 0;
    return CC * SpreadLength * std::sqrt(-std::log(v / um) / 0.7);
}

double ParallelJetFactor(int Count, double Distance, double S)
{
    if (Count <= 1 || !(Distance > 0))
        return 1;
    const double n = Count;
    const double factor =
        (1 - std::exp(-(0.4865 / (n + 0.8265)) * S / Distance)) * (0.2376 * n + 0.841);
    // Values below 1 are raised to 1, so parallel jets never lower the velocity; e.g. n = 2, S/d =
    // 10 gives (1 − e^−1.72)·1.316 ≈ 1.08.
    return factor >= 1 ? factor : 1;
}

double AngleBlend(double e, int AbsAngle)
{
    if (AbsAngle <= 0)
        return e;
    if (AbsAngle >= 60)
        return 1;
    // The blend is linear in the angle: e = 0.7 at 30° gives 0.7 + 0.3·0.5 = 0.85.
    return e + (1 - e) * AbsAngle / 60.0;
}

double VerticalFactor(TJetType Type, double Kt, double K1, double Ar0, double s, double h0,
                      bool BuoyancyAgainstJet)
{
    if (!(K1 > 0) || !(h0 > 0))
        return 1;
    const double ratio = std::max(0.0, s / h0);
    // Linear jets (family 1) grow with (s/h0)^1.5 and the others with (s/h0)². |Ar0| is used, so
    // the sign comes only from BuoyancyAgainstJet.
    const double D = JetKinds::Family(Type) == 1
                         ? 1.8 * Kt / (K1 * K1) * std::abs(Ar0) * std::pow(ratio, 1.5)
                         : 2.5 * Kt / (K1 * K1) * std::abs(Ar0) * ratio * ratio;
    const double base = BuoyancyAgainstJet ? 1 - D : 1 + D;
    // A base at or below zero gives 0, so the factor never turns negative even though std::cbrt
    // would accept a negative base.
    return base > 0 ? std::cbrt(base) : 0;
}

double SeparationDistance(TJetType Type, double h0, double K1, double Ar0, double Kt)
{
    const double buoyancy = std::abs(Ar0);
    // Kt must be positive because it is a factor under the root or power below.
    if (!(buoyancy > 1e-7) || !(Kt > 0))
        return NoSeparation;
    switch (Type) {
    case TJetType::CompactWall:
        return 0.55 * h0 * K1 / std::sqrt(buoyancy * Kt);
    case TJetType::LinearWall:
        return 0.4 * h0 * std::pow(K1, 0.75) / std::pow(buoyancy * Kt, 2.0 / 3.0);
    case TJetType::RadialWall:
        return 0.45 * h0 * K1 / std::sqrt(buoyancy * Kt);
    default:
        // The types left here are the free and vertical ones, which are not attached to a surface.
        return NoSeparation;
    }
}

double TransitionLength(TJetType Type, double h0)
{
    // The family comes from JetKinds. For h0 = 0.05 it gives 0.75 m for compact jets, 1.0 m for
    // linear jets and 0.1 m for radial jets.
    switch (JetKinds::Family(Type)) {
    case 0:
        return 15 * h0;
    case 1:
        return 20 * h0;
    default:
        return 2 * h0;
    }
}

} // namespace JetLaws
