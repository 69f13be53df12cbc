#pragma once

// The draught rate of ISO 7730: the percentage of people dissatisfied by draught,
// DR = (34 - t)(v - 0.05)^0.62 (0.37 v Tu + 3.14), with the air temperature t in °C, the mean
// air speed v in m/s, held to 0.05-0.5 m/s, and the turbulence intensity Tu in percent.
namespace DraughtRate {

// The turbulence intensity the simulation assumes for every point, %.
constexpr double TurbulenceIntensity = 40;
constexpr double MinSpeed = 0.05;
constexpr double MaxSpeed = 0.5;

// DR in percent, 0-100; a speed that is not a number counts as still air.
double Calc(double AirTemp, double Speed, double Turbulence = TurbulenceIntensity);

} // namespace DraughtRate
