/*
 * Registers the air command, which reads a temperature, an optional relative humidity and an
 * optional altitude from the arguments and prints the properties of air in that state as indented
 * JSON. PropertiesAsJson builds a TAirProperties for the altitude and always fills the dry-air
 * keys. It adds the moist-air keys only when a humidity was given.
 */
#include "cli/CliCommand.h"

#include "simulation/AirProperties.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

// The properties in the program's units: °C, Pa, kg/kg dry air, kJ/kg dry air, m³/kg dry air,
// kg/m³, Pa s, W/(m K), 1/K.
QJsonObject PropertiesAsJson(double Temp, std::optional<double> RelHumidity, double Altitude)
{
    // Instance methods use the total pressure derived from this altitude; the static ones depend
    // on temperature alone.
    const TAirProperties Air(Altitude);
    QJsonObject Result{
        {QStringLiteral("temperature"), Temp},
        {QStringLiteral("altitude"), Altitude},
        {QStringLiteral("totalPressure"), Air.GetTotalPressure()},
        {QStringLiteral("saturationPressure"), TAirProperties::StaticPressure(Temp)},
        {QStringLiteral("dryAirDensity"), Air.DryAirDensity(Temp)},
        {QStringLiteral("dynamicViscosity"), TAirProperties::DynamicViscosity(Temp)},
        {QStringLiteral("conductivity"), TAirProperties::Conductivity(Temp)},
        {QStringLiteral("prandtl"), TAirProperties::Prandtl(Temp)},
        {QStringLiteral("thermalExpansion"), TAirProperties::ThermalExpansion(Temp)}};
    // Without --humidity the output has no humidity keys at all, rather than the values for a
    // relative humidity of 0.
    if (!RelHumidity)
        return Result;
    // The humidity ratio at this altitude's pressure feeds enthalpy, specific volume, wet bulb and
    // dew point below; air density takes the relative humidity directly instead.
    const double W = Air.HumidityRatio1(Temp, *RelHumidity);
    Result.insert(QStringLiteral("relativeHumidity"), *RelHumidity);
    Result.insert(QStringLiteral("humidityRatio"), W);
    Result.insert(QStringLiteral("enthalpy"), TAirProperties::Enthalpy1(Temp, W));
    Result.insert(QStringLiteral("specificVolume"), Air.SpecificVolume1(Temp, W));
    Result.insert(QStringLiteral("airDensity"), Air.AirDensity2(Temp, *RelHumidity));
    Result.insert(QStringLiteral("wetBulb"), Air.WetBulb(Temp, W));
    // Air without water vapour has no dew point.
    if (W > 0)
        Result.insert(QStringLiteral("dewPoint"), Air.DewPoint(W));
    return Result;
}

} // namespace

std::vector<TCliCommand> AirCommands()
{
    return {{QStringLiteral("air"),
             QStringLiteral("air --temperature T [--humidity RH] [--altitude M]"),
             QStringLiteral("The properties of air at a temperature (°C), relative humidity (%, "
                            "default dry air) and "
                            "altitude (m, default 0), as JSON.\n"
                            "example: ventorama-cli air --temperature 20 --humidity 50"),
             [](const QStringList& Args, QTextStream& Out) {
                 // Options are removed from a copy as they are read, so whatever is left
                 // afterwards is an argument air does not know.
                 QStringList Rest = Args;
                 const std::optional<double> Temp =
                     TakeNumber(Rest, QStringLiteral("temperature"), -40, 80);
                 const std::optional<double> RelHumidity =
                     TakeNumber(Rest, QStringLiteral("humidity"), 0, 100);
                 const std::optional<double> Altitude =
                     TakeNumber(Rest, QStringLiteral("altitude"), -500, 3000);
                 // Range errors from TakeNumber come first, then leftover arguments, then a
                 // missing temperature.
                 if (!Rest.isEmpty())
                     throw TCliError{QStringLiteral("air does not take \"%1\"").arg(Rest.first())};
                 if (!Temp)
                     throw TCliError{QStringLiteral("air needs --temperature")};
                 Out << QJsonDocument(PropertiesAsJson(*Temp, RelHumidity, Altitude.value_or(0)))
                            .toJson(QJsonDocument::Indented);
                 return 0;
             }}};
}
