#pragma once

#include "room/RoomTypes.h"

// The jet laws of the speed path: centre-line velocity and temperature by the throw
// coefficient K1, spread, buoyancy, parallel jets and separation from a surface.
// Lengths m, velocities m/s, temperatures °C.
namespace JetLaws {

// What "never" is for a separation distance.
constexpr double NoSeparation = 2147483647.0;

// Outlet Archimedes number; 0 without a positive outlet velocity.
double Archimedes(double h0, double u0, double JetTemp, double RoomTemp);
// Kt(K) = √((Pr + 1) / 2) K.
double TempCoefficient(double K, double Prandtl);
// B = Ar0 (Tr + 273.15) β(20 °C) √(1 / Pr + 1).
double BuoyancyTerm(double Ar0, double RoomTemp, double Prandtl);

// um = u0 K1 e h0 / S; 0 for a path length that is not positive.
double CenterVelocity(double u0, double K1, double e, double h0, double S);
// Tc = Tr + (Tj - Tr) (Kt / e) (h0 / S), held between Tr and Tj; Tr when e <= 0.
double CenterTemperature(double RoomTemp, double JetTemp, double Kt, double e, double h0, double S);
// The temperature where the profile has fallen to Speed: Tr + √(v / um) (Tc - Tr).
double TempAtSpeed(double RoomTemp, double CenterTemp, double Speed, double um);
// Half-width of the outline where u = v: CC (S - x0) √(-ln(v / um) / 0.7).
double ContourHalfWidth(double CC, double SpreadLength, double v, double um);

// Velocity factor of n parallel jets at mean distance d; 1 unless the formula reaches 1.
double ParallelJetFactor(int Count, double Distance, double S);
// Blends a buoyancy factor towards 1 for inclined jets (angle in whole degrees).
double AngleBlend(double e, int AbsAngle);
// (1 ± D)^(1/3) of a vertical jet of the given family at distance s; 0 when 1 ± D <= 0.
double VerticalFactor(TJetType Type, double Kt, double K1, double Ar0, double s, double h0,
                      bool BuoyancyAgainstJet);
// Where a jet attached to the ceiling or the floor leaves it; NoSeparation for jets that do
// not separate and for |Ar0| <= 1e-7.
double SeparationDistance(TJetType Type, double h0, double K1, double Ar0, double Kt);
// The path over which K1 and CC change after a change of jet type.
double TransitionLength(TJetType Type, double h0);

} // namespace JetLaws
