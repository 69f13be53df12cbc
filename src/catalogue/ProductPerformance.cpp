/*
 * Computes the performance of one unit from its technical data: spigot and sound-making area, face
 * velocity, throw and terminal velocity, A-weighted sound power and its increase for several
 * units, pressure drop and the octave band spectrum. Log10OfE converts natural logs to base 10, so
 * log(x) * Log10OfE equals log10(x), and TenLog10OfE gives 10·log10.
 */
#include "catalogue/Product.h"

#include "catalogue/IndirectData.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Log10OfE = 0.43429448190325;
constexpr double TenLog10OfE = 4.3429448190325;

// Airflow per unit, l/s, as m³/s.
double CubicMetresPerSecond(double UnitAirflow)
{
    // 3.6 / 3600 is 1/1000, so 250 l/s becomes 0.25 m³/s.
    return UnitAirflow * 3.6 / 3600;
}

} // namespace

double Cls_Product::GetStitchArea() const
{
    const TStitchSizes stitch = GetStitchSizes();
    if (stitch.Diam > 0)
        return std::numbers::pi * stitch.Diam * stitch.Diam / 4 / 1000000;
    return static_cast<double>(stitch.Length) * stitch.Width / 1000000;
}

double Cls_Product::GetArea(double Ak) const
{
    if (GetCategory() != 13)
        return Ak;
    const double stitchArea = GetStitchArea();
    // A spigot area of zero falls back to the Ak passed in.
    return stitchArea != 0 ? stitchArea : Ak;
}

double Cls_Product::GetVk(double UnitAirflow, double Ak) const
{
    // l/s over m² times 1000 gives m/s: 100 l/s through 0.05 m² is 2 m/s.
    return UnitAirflow / (Ak * 1000);
}

double Cls_Product::GetX(double UnitAirflow, double Ak, double Vt) const
{
    // Air that leaves slower than the terminal velocity has no throw to it.
    if (!(Vt > 0 && Ak > 0) || GetVk(UnitAirflow, Ak) < Vt)
        return 0;
    return CalcData().GetK() * CubicMetresPerSecond(UnitAirflow) / (std::sqrt(Ak) * Vt);
}

double Cls_Product::GetVt(double UnitAirflow, double Ak, double X) const
{
    if (!(X > 0 && Ak > 0))
        return 0;
    return CalcData().GetK() * CubicMetresPerSecond(UnitAirflow) / (std::sqrt(Ak) * X);
}

double Cls_Product::GetLwA(double UnitAirflow, double Surface) const
{
    const Cls_IndirectData& data = CalcData();
    // K2 raises the level with log10 of the flow in m³/s, and K3 lowers it with log10 of the
    // surface.
    return data.GetK1() + data.GetK2() * std::log(CubicMetresPerSecond(UnitAirflow)) * Log10OfE -
           data.GetK3() * std::log(Surface) * Log10OfE;
}

double Cls_Product::GetIncrLwA(int Quantity)
{
    if (Quantity > 2)
        return 4.0;
    // Two units add 10·log10(2), about 3.01; three or more add a flat 4; one or fewer add nothing.
    return Quantity > 1 ? std::log(Quantity) * TenLog10OfE : 0.0;
}

double Cls_Product::GetDeltaP(double Vk) const
{
    return CalcData().GetKp() * Vk * Vk;
}

TSoundTable Cls_Product::GetSoundData(double UnitDBA) const
{
    const Cls_IndirectData& data = CalcData();
    // Each band level is the unit's A-weighted level plus that band's correction, from 63 Hz up to
    // 8000 Hz.
    return {UnitDBA + data.GetK63(),   UnitDBA + data.GetK125(),  UnitDBA + data.GetK250(),
            UnitDBA + data.GetK500(),  UnitDBA + data.GetK1000(), UnitDBA + data.GetK2000(),
            UnitDBA + data.GetK4000(), UnitDBA + data.GetK8000()};
}

double Cls_Product::GetK1() const
{
    return CalcData().GetK();
}
