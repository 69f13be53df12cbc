/*
 * Checks TDelphiDateTime, which turns a floating day count into a local QDateTime and back. In
 * that count, whole days run from 1899-12-30 at midnight and the fraction is the time of day.
 * Known pairs are checked in both directions. Further tests cover the QDate-only variants,
 * rounding to the millisecond, time-zone handling, the current time and refusal of values that
 * have no date.
 */
#include "model/DelphiDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TKnownDate
{
    double Days;
    QDateTime Local;
};

const TKnownDate KnownDates[] = {
    {45658.5, QDateTime(QDate(2025, 1, 1), QTime(12, 0))},
    {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
    {1.25, QDateTime(QDate(1899, 12, 31), QTime(6, 0))},
    {36526.75, QDateTime(QDate(2000, 1, 1), QTime(18, 0))},
    // Before the day count's start the whole part counts back, the fraction forward.
    {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
    {-700.5, QDateTime(QDate(1898, 1, 29), QTime(12, 0))},
};

TEST(DelphiDateTime, ConvertsKnownDatesBothWays)
{
    for (const TKnownDate& known : KnownDates) {
        EXPECT_EQ(TDelphiDateTime::ToDateTime(known.Days), known.Local) << known.Days;
        EXPECT_DOUBLE_EQ(TDelphiDateTime::FromDateTime(known.Local), known.Days) << known.Days;
    }
}

TEST(DelphiDateTime, KeepsMillisecondsAndRoundsUpToTheNextDay)
{
    const QDateTime moment(QDate(2024, 7, 15), QTime(13, 45, 30, 123));
    // A moment with 123 ms survives FromDateTime then ToDateTime unchanged, so no precision down
    // to the millisecond is lost on the way.
    EXPECT_EQ(TDelphiDateTime::ToDateTime(TDelphiDateTime::FromDateTime(moment)), moment);
    // Less than half a millisecond before midnight is midnight of the next day.
    EXPECT_EQ(TDelphiDateTime::ToDateTime(45658.0 - 1e-9),
              QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    // 1e-9 of a day is about 86 microseconds, so both values round to the next midnight rather
    // than to 23:59:59.999 of the day before.
    EXPECT_EQ(TDelphiDateTime::ToDateTime(45657.0 + 0.999999999),
              QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
}

TEST(DelphiDateTime, ComparesInLocalTime)
{
    const QDateTime utc(QDate(2025, 1, 1), QTime(12, 0), Qt::UTC);
    // The UTC noon and its local-time copy are the same instant, so equal results show
    // FromDateTime converts to local time before counting days.
    EXPECT_DOUBLE_EQ(TDelphiDateTime::FromDateTime(utc),
                     TDelphiDateTime::FromDateTime(utc.toLocalTime()));
}

TEST(DelphiDateTime, RefusesValuesWithoutADate)
{
    // NaN, infinity and a trillion days either way have no QDate, so the result must be an invalid
    // QDateTime rather than some wrapped date.
    for (const double days : {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), -1e12, 1e12})
        EXPECT_FALSE(TDelphiDateTime::ToDateTime(days).isValid()) << days;
}

TEST(DelphiDateTime, DatesAreWholeDays)
{
    EXPECT_EQ(TDelphiDateTime::FromDate(QDate(2025, 1, 1)), 45658);
    EXPECT_EQ(TDelphiDateTime::FromDate(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(TDelphiDateTime::ToDate(45658), QDate(2025, 1, 1));
    // -2 lands two whole days before the start of the count, on 1899-12-28.
    EXPECT_EQ(TDelphiDateTime::ToDate(-2), QDate(1899, 12, 28));
}

TEST(DelphiDateTime, NowIsTheCurrentLocalTime)
{
    const double before = TDelphiDateTime::FromDateTime(QDateTime::currentDateTime());
    // Now is read between two readings of the clock, so in the same day count it must lie between
    // them.
    const double now = TDelphiDateTime::Now();
    const double after = TDelphiDateTime::FromDateTime(QDateTime::currentDateTime());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

} // namespace
