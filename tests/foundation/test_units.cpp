/*
 * Tests the physical unit tables. Each unit type has one shared instance, listed by
 * TBaseUnit::AllUnits. Values are kept in the base unit at index 0, and Convert maps between
 * indexes by a factor plus, for temperature, an offset. The current index picks the unit used for
 * display, parsing and increments, while labels come from the installed message table. Stored
 * settings refer to units by index, so indexes must not move.
 */
#include "foundation/Conversions.h"
#include "foundation/MessageTable.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class UnitsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Static so that the table stays installed for the whole suite; a local object would be
        // destroyed when this function returns.
        static TFrm_Msgs messages;
        messages.Install();
        TConversions::SetDecimalSeparator('.');
    }
    void TearDown() override
    {
        // Unit instances are shared, so each test puts every current index back to the base unit.
        for (TBaseUnit* unit : TBaseUnit::AllUnits())
            unit->SetCurrentIndex(0);
    }
};

TEST_F(UnitsTest, EveryUnitRoundTrips)
{
    // Converting to index i and back must return the input for every unit, so negative values and
    // the temperature offset are covered too.
    for (TBaseUnit* unit : TBaseUnit::AllUnits())
        for (int i = 0; i < unit->UnitCount(); ++i)
            for (double x : {-12.5, 0.0, 20.0, 138.9})
                EXPECT_NEAR(unit->Convert(i, 0, unit->Convert(0, i, x)), x, 1e-9)
                    << unit->AsString().toStdString() << " unit " << i;
}

struct TConvertCase
{
    TBaseUnit& Unit;
    int From;
    int To;
    double Value;
    double Expected;
};

TEST_F(UnitsTest, ConvertsByFactorAndOffset)
{
    // Temperature converts as (F − 32) × 5 / 9, so 41 °F is 5 °C, 68 °F is 20 °C and −40 is the
    // same on both scales. Delta T uses only the factor, so 9 at index 2 becomes 5. Velocity index
    // 2 has factor 0.00508: 150 × 0.00508 = 0.762 and 60 × 0.00508 = 0.3048, one unit of index 1.
    const TConvertCase cases[] = {
        {TPressure::Unit(), 1, 0, 1, 100},
        {TPressure::Unit(), 0, 3, 249.08890833, 1},
        {TPressure::Unit(), 2, 0, 1, 9.80665},
        {TDeltaTemp::Unit(), 2, 0, 9, 5}, // a difference has no offset
        {TDeltaTemp::Unit(), 0, 1, 7, 7},
        {TTemperature::Unit(), 1, 0, 41, 5},
        {TTemperature::Unit(), 1, 0, 68, 20},
        {TTemperature::Unit(), 0, 1, 20, 68},
        {TTemperature::Unit(), 0, 1, -40, -40},
        {TAirflow::Unit(), 1, 0, 500, 138.888888888889},
        {TAirflow::Unit(), 5, 1, 1, 1.69901079},
        {TAirflow::Unit(), 3, 0, 1, 1000},
        {TVelocity::Unit(), 1, 0, 1, 0.3048},
        {TVelocity::Unit(), 2, 0, 150, 0.762},
        {TVelocity::Unit(), 0, 2, 0.254, 50},
        {TVelocity::Unit(), 2, 1, 60, 1}, // one foot per second
        {TDimLength::Unit(), 1, 0, 1, 25.4},
        {TEffectiveSurface::Unit(), 1, 0, 1, 0.09290304},
        {TVolume::Unit(), 1, 0, 1, 0.0283168467117061},
        {TLength::Unit(), 0, 1, 3.048, 10},
        {TAirflow::Unit(), 9, 0, 7, 7}, // outside the table: unchanged
        {TAirflow::Unit(), 1, 1, 7, 7},
    };
    for (const TConvertCase& c : cases)
        EXPECT_NEAR(c.Unit.Convert(c.From, c.To, c.Value), c.Expected,
                    1e-6 * std::max(1.0, std::abs(c.Expected)))
            << c.Unit.AsString().toStdString() << " " << c.From << "->" << c.To;
}

TEST_F(UnitsTest, CurrentIndexOutsideTheTableSelectsTheBaseUnit)
{
    // An index past the table's end or below zero is replaced by 0 and not kept. Index 7 is
    // rejected while index 6 is accepted.
    TAirflow::Unit().SetCurrentIndex(7);
    EXPECT_EQ(TAirflow::Unit().GetCurrentIndex(), 0);
    TAirflow::Unit().SetCurrentIndex(-1);
    EXPECT_EQ(TAirflow::Unit().GetCurrentIndex(), 0);
    TAirflow::Unit().SetCurrentIndex(6);
    EXPECT_EQ(TAirflow::Unit().CurrentDimAsString(), "cfs");
}

TEST_F(UnitsTest, TextsComeFromTheMessageTable)
{
    EXPECT_EQ(TAirflow::Unit().AsString(), "Airflow");
    EXPECT_EQ(TAirflow::Unit().DefaultDimAsString(), "l/s");
    EXPECT_EQ(TDimLength::Unit().DimAsString(1), "\"");
    EXPECT_EQ(TDeltaTemp::Unit().DimAsString(2), QString::fromUtf8("°FΔT"));
    EXPECT_EQ(TVolume::Unit().DimAsString(0), QString::fromUtf8("m³"));
    // An index past the pressure table gives an empty label and a resolution of 0, not an error.
    EXPECT_EQ(TPressure::Unit().DimAsString(4), "");
    EXPECT_EQ(TPressure::Unit().GetResolution(1), 3);
    EXPECT_EQ(TPressure::Unit().GetResolution(4), 0);
}

TEST_F(UnitsTest, IncrementsAreInBaseUnits)
{
    double small = 0, large = 0;
    TAirflow::Unit().SetCurrentIndex(1);
    TAirflow::Unit().GetIncrements(small, large);
    // Increments are in base units but follow the current unit: steps of 1 and 10 m³/h are 1/3.6
    // and 10/3.6 l/s.
    EXPECT_NEAR(small, 0.277777777777778, 1e-12);
    EXPECT_NEAR(large, 2.77777777777778, 1e-12);
    TAirflow::Unit().SetCurrentIndex(0);
    TAirflow::Unit().GetIncrements(small, large);
    EXPECT_DOUBLE_EQ(small, 0.1);
    EXPECT_DOUBLE_EQ(large, 1);
}

TEST_F(UnitsTest, ValueTextsUseTheCurrentUnit)
{
    TAirflow::Unit().SetCurrentIndex(1);
    // 500 / 3.6 l/s shown at index 1 is 500 m³/h, with one decimal and a space before the unit.
    EXPECT_EQ(TAirflow::Unit().DimValueAsUnitString(500.0 / 3.6), QString::fromUtf8("500.0 m³/h"));
    EXPECT_EQ(TAirflow::Unit().DimValueAsString(500.0 / 3.6), "500.0");
    // With 0 decimals and a width of 6, the text is padded on the left: three spaces and "500".
    EXPECT_EQ(TAirflow::Unit().DimValueAsResString(500.0 / 3.6, 0, 6), "   500");
    // With the flag set, zero and negative values both show as the given character alone, without
    // a unit.
    EXPECT_EQ(TAirflow::Unit().DimValueAsUnitString(0, true, '-'), "-");
    EXPECT_EQ(TAirflow::Unit().DimValueAsUnitString(-1, true, '-'), "-");
    EXPECT_EQ(TAirflow::Unit().DimValueAsUnitString(0), QString::fromUtf8("0.0 m³/h"));
    TTemperature::Unit().SetCurrentIndex(1);
    EXPECT_EQ(TTemperature::Unit().DimValueAsUnitResString(20, 0), QString::fromUtf8("68 °F"));
    // ValueFromText parses in the current unit and returns the base value: 68 °F gives 20 °C.
    EXPECT_NEAR(TTemperature::Unit().ValueFromText("68"), 20, 1e-12);
    TConversions::SetDecimalSeparator(',');
    EXPECT_EQ(TAirflow::Unit().DimValueAsString(500.0 / 3.6), "500,0");
    // Parsing follows the current separator: "36,0" m³/h is 36 / 3.6 = 10 l/s.
    EXPECT_NEAR(TAirflow::Unit().ValueFromText("36,0"), 10, 1e-9);
    TConversions::SetDecimalSeparator('.');
}

// Settings keep the index of the chosen unit: a unit added later must not move the others.
TEST_F(UnitsTest, StoredIndexesKeepTheirUnits)
{
    const std::tuple<TBaseUnit&, int, const char*, double> cases[] = {
        {TVelocity::Unit(), 0, "m/s", 1},        {TVelocity::Unit(), 1, "ft/s", 0.3048},
        {TVelocity::Unit(), 2, "fpm", 0.00508},  {TAirflow::Unit(), 1, "m³/h", 1 / 3.6},
        {TAirflow::Unit(), 5, "cfm", 0.4719474}, {TDimLength::Unit(), 1, "\"", 25.4},
    };
    for (const auto& [unit, index, text, baseOfOne] : cases) {
        EXPECT_EQ(unit.DimAsString(index), QString::fromUtf8(text)) << index;
        EXPECT_NEAR(unit.Convert(index, 0, 1), baseOfOne, 1e-6) << text;
    }
    // The velocity table has exactly three units, so adding a unit here would also have to keep
    // the indexes above.
    EXPECT_EQ(TVelocity::Unit().UnitCount(), 3);
}

struct TValueTextCase
{
    TBaseUnit& Unit;
    int Index;
    double BaseValue;
    const char* Expected;
};

// A space between number and unit, whole fpm and cfm, the inch sign against the number.
TEST_F(UnitsTest, ValueTextsAsEngineersWriteThem)
{
    // 0.25 m/s is 49.2 fpm and 2.97 m/s is 584.6 fpm, so fpm is rounded to whole units. 50 l/s /
    // 0.4719474 = 105.9 gives 106 cfm, and 200 mm / 25.4 = 7.874 gives 7.87 with the inch sign
    // right after the number.
    const TValueTextCase cases[] = {
        {TLength::Unit(), 0, 2.5, "2.50 m"},       {TTemperature::Unit(), 0, 20, "20.0 °C"},
        {TVelocity::Unit(), 2, 0.25, "49 fpm"},    {TVelocity::Unit(), 2, 2.97, "585 fpm"},
        {TVelocity::Unit(), 1, 0.25, "0.82 ft/s"}, {TAirflow::Unit(), 5, 50, "106 cfm"},
        {TAirflow::Unit(), 5, 0.2, "0 cfm"},       {TDimLength::Unit(), 1, 200, "7.87\""},
        {TDimLength::Unit(), 0, 200, "200 mm"},
    };
    for (const TValueTextCase& c : cases) {
        c.Unit.SetCurrentIndex(c.Index);
        EXPECT_EQ(c.Unit.DimValueAsUnitString(c.BaseValue), QString::fromUtf8(c.Expected));
    }
    // WithUnit appends the label of the given index to any text, such as a list of values.
    EXPECT_EQ(TVelocity::Unit().WithUnit(QStringLiteral("150 / 100 / 50"), 2),
              "150 / 100 / 50 fpm");
    double small = 0, large = 0;
    TVelocity::Unit().SetCurrentIndex(2);
    TVelocity::Unit().GetIncrements(small, large);
    EXPECT_NEAR(small, 10 * 0.00508, 1e-12) << "steps of whole fpm";
    EXPECT_NEAR(large, 50 * 0.00508, 1e-12);
}

TEST_F(UnitsTest, DefaultsOfRestore)
{
    // Only airflow and delta T restore to index 1; the loop below checks that every other unit
    // restores to 0.
    EXPECT_EQ(TAirflow::Unit().DefaultIndex(), 1);
    EXPECT_EQ(TDeltaTemp::Unit().DefaultIndex(), 1);
    for (TBaseUnit* unit : TBaseUnit::AllUnits()) {
        if (unit != &TAirflow::Unit() && unit != &TDeltaTemp::Unit()) {
            EXPECT_EQ(unit->DefaultIndex(), 0) << unit->AsString().toStdString();
        }
    }
}

} // namespace
