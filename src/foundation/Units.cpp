#include "foundation/Units.h"

#include "foundation/BaseMsg.h"
#include "foundation/Conversions.h"

TBaseUnit::TBaseUnit(int QuantityMsgNr, std::vector<TUnitDef> Units, int DefaultIndex)
    : v_QuantityMsgNr(QuantityMsgNr), v_Units(std::move(Units)), v_DefaultIndex(DefaultIndex)
{
}

QString TBaseUnit::AsString() const
{
    return TBaseMsg::GetUnicodeString(v_QuantityMsgNr);
}

QString TBaseUnit::DefaultDimAsString() const
{
    return DimAsString(0);
}

QString TBaseUnit::CurrentDimAsString() const
{
    return DimAsString(v_CurrentIndex);
}

QString TBaseUnit::DimAsString(int DimIndex) const
{
    return IsValidIndex(DimIndex) ? TBaseMsg::GetUnicodeString(v_Units[DimIndex].MsgNr) : QString();
}

void TBaseUnit::SetCurrentIndex(int DimIndex)
{
    v_CurrentIndex = IsValidIndex(DimIndex) ? DimIndex : 0;
}

int TBaseUnit::GetResolution(int DimIndex) const
{
    return IsValidIndex(DimIndex) ? v_Units[DimIndex].Resolution : 0;
}

double TBaseUnit::Convert(int FromDimIndex, int ToDimIndex, double TheVal) const
{
    if (!IsValidIndex(FromDimIndex) || !IsValidIndex(ToDimIndex) || FromDimIndex == ToDimIndex)
        return TheVal;
    double x = TheVal;
    if (FromDimIndex != 0) {
        const TUnitDef& from = v_Units[FromDimIndex];
        if (from.HasOffset)
            x -= from.Offset;
        x *= from.Factor;
    }
    if (ToDimIndex != 0) {
        const TUnitDef& to = v_Units[ToDimIndex];
        x /= to.Factor;
        if (to.HasOffset)
            x += to.Offset;
    }
    return x;
}

void TBaseUnit::GetIncrements(double& SmallIncrement, double& LargeIncrement) const
{
    const TUnitDef& unit = v_Units[v_CurrentIndex];
    const double factor = v_CurrentIndex == 0 ? 1.0 : unit.Factor;
    SmallIncrement = unit.SmallIncrement * factor;
    LargeIncrement = unit.LargeIncrement * factor;
}

QString TBaseUnit::DimValueAsResString(double TheValue, int Resolution, int TheWidth) const
{
    const double shown = Convert(0, v_CurrentIndex, TheValue);
    return TConversions::Number2String(Resolution, shown)
        .rightJustified(TheWidth, QLatin1Char(' '));
}

QString TBaseUnit::DimValueAsString(double TheValue, int TheWidth) const
{
    return DimValueAsResString(TheValue, GetResolution(v_CurrentIndex), TheWidth);
}

QString TBaseUnit::DimValueAsUnitResString(double TheValue, int Resolution, int TheWidth) const
{
    return WithUnit(DimValueAsResString(TheValue, Resolution, TheWidth), v_CurrentIndex);
}

QString TBaseUnit::DimValueAsUnitString(double TheValue, bool ZeroIsChar, QChar ZeroChar,
                                        int TheWidth) const
{
    if (ZeroIsChar && !(TheValue > 0))
        return QString(ZeroChar);
    return DimValueAsUnitResString(TheValue, GetResolution(v_CurrentIndex), TheWidth);
}

QString TBaseUnit::WithUnit(const QString& NumberText, int DimIndex) const
{
    // A space between a number and its unit, as ISO 80000 writes them ("2.50 m", "20 °C");
    // the inch sign stands against the number (12").
    const QString unit = DimAsString(DimIndex);
    if (unit.isEmpty() || unit == QLatin1String("\""))
        return NumberText + unit;
    return NumberText + QLatin1Char(' ') + unit;
}

double TBaseUnit::ValueFromText(const QString& Text) const
{
    return Convert(v_CurrentIndex, 0, TConversions::String2Number(Text));
}

const std::vector<TBaseUnit*>& TBaseUnit::AllUnits()
{
    static const std::vector<TBaseUnit*> units{
        &TTemperature::Unit(), &TDeltaTemp::Unit(), &TVelocity::Unit(),
        &TDimLength::Unit(),   &TLength::Unit(),    &TEffectiveSurface::Unit(),
        &TAirflow::Unit(),     &TVolume::Unit(),    &TPressure::Unit()};
    return units;
}

#define VENTORAMA_DEFINE_UNIT(ClassName)                                                           \
    ClassName& ClassName::Unit()                                                                   \
    {                                                                                              \
        static ClassName unit;                                                                     \
        return unit;                                                                               \
    }

VENTORAMA_DEFINE_UNIT(TVelocity)
VENTORAMA_DEFINE_UNIT(TTemperature)
VENTORAMA_DEFINE_UNIT(TVolume)
VENTORAMA_DEFINE_UNIT(TLength)
VENTORAMA_DEFINE_UNIT(TAirflow)
VENTORAMA_DEFINE_UNIT(TDeltaTemp)
VENTORAMA_DEFINE_UNIT(TDimLength)
VENTORAMA_DEFINE_UNIT(TEffectiveSurface)
VENTORAMA_DEFINE_UNIT(TPressure)

#undef VENTORAMA_DEFINE_UNIT

// Tables: HasOffset, message, decimals, factor, offset, small step, large step. The index of
// a unit is stored in the settings: new units go at the end of their table.
TVelocity::TVelocity()
    : TBaseUnit(695,
                {{true, 699, 2, 1, 0, 0.05, 0.25},
                 {true, 698, 2, 0.3048, 0, 0.01, 0.1},
                 {true, 713, 0, 0.00508, 0, 10, 50}},
                0)
{
}

TTemperature::TTemperature()
    : TBaseUnit(694, {{true, 686, 1, 1, 0, 0.1, 1}, {true, 687, 1, 0.555555555555556, 32, 0.1, 1}},
                0)
{
}

TVolume::TVolume()
    : TBaseUnit(696, {{true, 701, 1, 1, 0, 0.1, 1}, {true, 700, 0, 0.0283168467117061, 0, 0.1, 1}},
                0)
{
}

TLength::TLength()
    : TBaseUnit(691, {{true, 430, 2, 1, 0, 0.1, 5}, {true, 429, 2, 0.3048, 0, 0.2, 10}}, 0)
{
}

TAirflow::TAirflow()
    : TBaseUnit(688,
                {{true, 35, 1, 1, 0, 0.1, 1},
                 {true, 32, 1, 0.277777777777778, 0, 1, 10},
                 {true, 33, 2, 16.6666666666667, 0, 0.01, 0.1},
                 {true, 34, 3, 1000, 0, 0.001, 0.01},
                 {true, 29, 1, 0.00786579072107401, 0, 10, 100},
                 {true, 30, 0, 0.471947443264441, 0, 1, 10},
                 {true, 31, 3, 28.3165793572136, 0, 0.01, 0.1}},
                1)
{
}

// A temperature difference has no offset, whatever the table carries.
TDeltaTemp::TDeltaTemp()
    : TBaseUnit(689,
                {{false, 98, 1, 1, 0, 0.1, 1},
                 {false, 96, 1, 1, 0, 0.1, 1},
                 {false, 97, 1, 0.555555555555556, 32, 0.1, 1}},
                1)
{
}

TDimLength::TDimLength()
    : TBaseUnit(690, {{true, 100, 0, 1, 0, 1, 10}, {true, 99, 2, 25.4, 0, 0.1, 1}}, 0)
{
}

TEffectiveSurface::TEffectiveSurface()
    : TBaseUnit(693,
                {{true, 685, 4, 1, 0, 0.0005, 0.005},
                 {true, 684, 4, 0.0929030400000839, 0, 0.001, 0.005}},
                0)
{
}

TPressure::TPressure()
    : TBaseUnit(692,
                {{true, 459, 1, 1, 0, 0.1, 1},
                 {true, 457, 3, 100, 0, 0.1, 1},
                 {true, 458, 3, 9.80665, 0, 0.1, 1},
                 {true, 456, 3, 249.08890833, 0, 0.1, 1}},
                0)
{
}
