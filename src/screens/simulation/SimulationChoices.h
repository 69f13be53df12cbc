#pragma once

#include <QString>

#include <vector>

// What the simulation screen's value lists and airflow bar offer, in the user's current
// units; every value is kept in the base unit.
namespace SimulationChoices {

struct TChoice
{
    QString Text;
    double Value = 0; // base unit
};

struct TChoiceList
{
    std::vector<TChoice> Items;
    int Selected = 0;
};

// Room and supply-jet temperatures the lists offer, °C.
constexpr double RoomTempLow = 10;
constexpr double RoomTempHigh = 40;
constexpr double JetTempLow = 5;
constexpr double JetTempHigh = 45;

// Whole degrees of the current temperature unit from Low to High °C; the item nearest
// Current is selected, else the first.
TChoiceList Temperatures(double Low, double High, double Current);
// Tenths of the current length unit from 1.5 m to 2.0 m; likewise for Current, m.
TChoiceList HumanHeights(double Current);

// The airflow bar in tenths of the current airflow unit. The simulated airflow per device
// never exceeds 1.1 times the design airflow per device.
struct TAirflowBar
{
    double DesignPerDevice = 0; // l/s
    double Simulated = 0;       // l/s
    int Minimum = 0;
    int Maximum = 0;
    int Position = 0;
};
TAirflowBar AirflowBar(double RoomSupplyAirflow, int Quantity, double UnitAirflow);
// The airflow of a bar position, l/s.
double AirflowAt(int Position);

} // namespace SimulationChoices
