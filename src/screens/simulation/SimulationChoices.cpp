#include "screens/simulation/SimulationChoices.h"

#include "foundation/Units.h"

#include <algorithm>
#include <cmath>

namespace SimulationChoices {

namespace {

constexpr double HumanLow = 1.5;  // m
constexpr double HumanHigh = 2.0; // m
constexpr double AirflowLimit = 1.1;
// The bar starts at 1 m³/h.
constexpr double AirflowBarStart = 0.2777777777777778; // l/s

// Items Low … High of Scale-ths of the current unit; the one at Current is selected.
TChoiceList WholeSteps(const TBaseUnit& Unit, double Scale, double Low, double High, double Current)
{
    const int shown = Unit.GetCurrentIndex();
    const auto inShown = [&](double Base) { return Scale * Unit.Convert(0, shown, Base); };
    // A limit that converts to a whole number only up to rounding noise stays that number.
    constexpr double noise = 1e-9;
    const int lo = static_cast<int>(std::trunc(inShown(Low) + noise));
    const int hi = static_cast<int>(std::lround(inShown(High)));
    const long current = std::lround(inShown(Current));
    TChoiceList list;
    for (int n = lo; n <= hi; ++n) {
        const double value = Unit.Convert(shown, 0, n / Scale);
        if (n == current)
            list.Selected = static_cast<int>(list.Items.size());
        list.Items.push_back({Unit.DimValueAsString(value), value});
    }
    return list;
}

int BarPosition(double Airflow)
{
    const TAirflow& unit = TAirflow::Unit();
    return static_cast<int>(std::lround(10 * unit.Convert(0, unit.GetCurrentIndex(), Airflow)));
}

} // namespace

TChoiceList Temperatures(double Low, double High, double Current)
{
    return WholeSteps(TTemperature::Unit(), 1, Low, High, Current);
}

TChoiceList HumanHeights(double Current)
{
    return WholeSteps(TLength::Unit(), 10, HumanLow, HumanHigh, Current);
}

TAirflowBar AirflowBar(double RoomSupplyAirflow, int Quantity, double UnitAirflow)
{
    TAirflowBar bar;
    bar.DesignPerDevice = RoomSupplyAirflow / std::max(Quantity, 1);
    const double limit = AirflowLimit * bar.DesignPerDevice;
    bar.Simulated = std::min(UnitAirflow, limit);
    bar.Minimum = BarPosition(AirflowBarStart);
    bar.Maximum = std::max(BarPosition(limit), bar.Minimum);
    bar.Position = std::clamp(BarPosition(bar.Simulated), bar.Minimum, bar.Maximum);
    return bar;
}

double AirflowAt(int Position)
{
    const TAirflow& unit = TAirflow::Unit();
    return unit.Convert(unit.GetCurrentIndex(), 0, Position / 10.0);
}

} // namespace SimulationChoices
