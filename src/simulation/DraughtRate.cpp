#include "simulation/DraughtRate.h"

#include <algorithm>
#include <cmath>

double DraughtRate::Calc(double AirTemp, double Speed, double Turbulence)
{
    const double v = std::isnan(Speed) ? MinSpeed : std::clamp(Speed, MinSpeed, MaxSpeed);
    const double rate =
        (34 - AirTemp) * std::pow(v - MinSpeed, 0.62) * (0.37 * v * Turbulence + 3.14);
    return std::isnan(rate) ? 0 : std::clamp(rate, 0.0, 100.0);
}
