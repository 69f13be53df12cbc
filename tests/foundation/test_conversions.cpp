/*
 * Tests TConversions on two fronts. Number parsing must accept either decimal separator, whatever
 * the current one is. Formatting of numbers, percentages and dates follows the separator set with
 * SetDecimalSeparator and the conventions of the interface language. TSeparatorGuard sets a
 * separator for one scope and restores the previous one, so no test passes its setting on to the
 * next.
 */
#include "foundation/Conversions.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

namespace {

struct TSeparatorGuard
{
    explicit TSeparatorGuard(QChar sep) : previous(TConversions::DecimalSeparator())
    {
        TConversions::SetDecimalSeparator(sep);
    }
    ~TSeparatorGuard() { TConversions::SetDecimalSeparator(previous); }
    QChar previous;
};

struct TReadCase
{
    const char* Text;
    double Expected;
};

class StringToNumber : public ::testing::TestWithParam<QChar>
{
};

TEST_P(StringToNumber, ReadsTheSameOnEveryLocale)
{
    TSeparatorGuard guard(GetParam());
    // Text that is not a whole number reads as 0: mixed separators as in "1.200,5", a second
    // point, a bare exponent, a doubled sign, blank text, and a value that overflows a double.
    const TReadCase cases[] = {
        {"2,5", 2.5},  {"2.5", 2.5}, {" 12 ", 12}, {"12m", 120}, {"1.200,5", 0},   {"-3e2", -300},
        {"", 0},       {"   ", 0},   {"1e", 0},    {"--3", 0},   {"0,125", 0.125}, {"-0.5", -0.5},
        {"1E3", 1000}, {"1.2.3", 0}, {"abc", 0},   {"1e999", 0}, // overflow is no number
    };
    for (const TReadCase& c : cases)
        EXPECT_DOUBLE_EQ(TConversions::String2Number(QString::fromUtf8(c.Text)), c.Expected)
            << c.Text;
}

// Each case runs once with '.' and once with ',' as the current separator.
INSTANTIATE_TEST_SUITE_P(Separators, StringToNumber, ::testing::Values(QChar('.'), QChar(',')));

TEST(NumberToString, FixedUsesTheLocaleSeparator)
{
    {
        TSeparatorGuard guard('.');
        // The first argument is the number of decimals and the value is rounded to it: 3.14159 at
        // two gives "3.14", and -2.26 at one gives "-2.3".
        EXPECT_EQ(TConversions::Number2String(2, 3.14159), "3.14");
        EXPECT_EQ(TConversions::Number2String(0, 12.0), "12");
        EXPECT_EQ(TConversions::Number2String(5, 2.4), "2.40000");
        EXPECT_EQ(TConversions::Number2String(1, -0.04), "0.0") << "no negative zero";
        EXPECT_EQ(TConversions::Number2String(1, -2.26), "-2.3");
    }
    TSeparatorGuard guard(',');
    EXPECT_EQ(TConversions::Number2String(2, 3.14159), "3,14");
    EXPECT_EQ(TConversions::Number2String(5, 0.5), "0,50000");
}

TEST(NumberToString, GeneralFormatIsShortest)
{
    TSeparatorGuard guard('.');
    EXPECT_EQ(TConversions::Number2String(0.0), "0");
    EXPECT_EQ(TConversions::Number2String(100.0), "100");
    EXPECT_EQ(TConversions::Number2String(0.1), "0.1");
    EXPECT_EQ(TConversions::Number2String(1234.5), "1234.5");
    // 500/3.6 prints fifteen significant digits. Exponents are written as E with a sign and three
    // digits, as in 1E+020.
    EXPECT_EQ(TConversions::Number2String(500.0 / 3.6), "138.888888888889");
    EXPECT_EQ(TConversions::Number2String(1e20), "1E+020");
    EXPECT_EQ(TConversions::Number2String(1.5e-7), "1.5E-007");
    TSeparatorGuard comma(',');
    EXPECT_EQ(TConversions::Number2String(-1234.5), "-1234,5");
}

TEST(NumberToString, RoundTripsThroughTheReader)
{
    for (QChar sep : {QChar('.'), QChar(',')}) {
        TSeparatorGuard guard(sep);
        // 138.888888888889 is exactly the fifteen-digit text printed for 500/3.6, so reading it
        // back must give the same double.
        for (double v : {0.0, -3.25, 138.888888888889, 1e-9, 6.02e23})
            EXPECT_DOUBLE_EQ(TConversions::String2Number(TConversions::Number2String(v)), v);
    }
}

struct TLanguageCase
{
    const char* Language;
    const char* Number;
    const char* Percent;
    const char* Date;
};

// The screens and the report write numbers, percentages and dates as the interface
// language does, whatever the system's locale; what users type reads the same in all.
TEST(LanguageConventions, FollowTheInterfaceLanguage)
{
    const TLanguageCase cases[] = {
        {"en", "2.50", "26.00%", "15/01/2025"},  {"fr", "2,50", "26,00 %", "15/01/2025"},
        {"pt", "2,50", "26,00%", "15/01/2025"},  {"es", "2,50", "26,00 %", "15/1/2025"},
        {"ro", "2,50", "26,00 %", "15.01.2025"}, {"de", "2.50", "26.00%", "15/01/2025"},
    };
    for (const TLanguageCase& c : cases) {
        SCOPED_TRACE(c.Language);
        // Changing the language alone changes the written forms; the two String2Number checks show
        // that input still takes both separators.
        TPreferenceStore::SetLanguage(QLatin1String(c.Language));
        EXPECT_EQ(TConversions::Number2String(2, 2.5), QLatin1String(c.Number));
        EXPECT_EQ(TConversions::Percent2String(2, 26), QLatin1String(c.Percent));
        EXPECT_EQ(TConversions::Date2String(QDate(2025, 1, 15)), QLatin1String(c.Date));
        EXPECT_DOUBLE_EQ(TConversions::String2Number(QStringLiteral("2.5")), 2.5);
        EXPECT_DOUBLE_EQ(TConversions::String2Number(QStringLiteral("2,5")), 2.5);
    }
    TPreferenceStore::SetLanguage(QStringLiteral("en"));
    // With feet as the length unit and English as the language, dates are written month first.
    TLength::Unit().SetCurrentIndex(LengthFeetIndex);
    EXPECT_EQ(TConversions::Date2String(QDate(2025, 1, 15)), QLatin1String("1/15/2025"))
        << "US units, American dates";
    TLength::Unit().SetCurrentIndex(0);
    // Resets the unit and the preferences so later tests start from the defaults.
    TPreferenceStore::Reset();
}

} // namespace
